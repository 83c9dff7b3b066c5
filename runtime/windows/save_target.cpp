#include "runtime/files/save_target.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <winternl.h>

#include <optional>
#include <vector>

#include "runtime/files/temporary_file_name.h"
#include "runtime/windows/file_handle.h"
#include "runtime/windows/wide.h"

namespace morvane {

// The folder is held open without delete sharing, so that nobody renames or removes it while
// the save works in it.
struct SaveTarget::Place {
    Handle folder;
    std::wstring name;  // of the file in it
};

namespace {

// Whether the file or folder belongs to the user the program runs as. Files that an elevated
// administrator makes belong to the Administrators group, as do many of the system's; those
// and the system account's are nobody's own here.
bool IsOwnedByProgramUser(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool owned = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> buffer(size);
        if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            const PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
            owned = EqualSid(owner, user) && !IsWellKnownSid(user, WinLocalSystemSid);
        }
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return owned;
}

// The name by which an open file is finally known, through every reparse point.
std::optional<std::wstring> FinalPathOf(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

std::wstring ParentOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

std::wstring FileNameOf(std::wstring_view path) {
    return std::wstring(path.substr(path.find_last_of(L"\\/") + 1));
}

// Opens a folder itself, or a reparse point in its place, for listing, making files and
// reading its owner.
HANDLE OpenFolder(const std::wstring& path, DWORD flags) {
    return CreateFileW(path.c_str(),
                       FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_TRAVERSE | FILE_READ_ATTRIBUTES |
                           READ_CONTROL | SYNCHRONIZE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

bool IsReparsePoint(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether the open file lies in the open folder, as it did when both were opened: the folder
// is held, but a folder above it could have been renamed meanwhile.
bool LiesIn(HANDLE file, HANDLE folder) {
    const auto filePath = FinalPathOf(file);
    const auto folderPath = FinalPathOf(folder);
    return filePath && folderPath &&
           CompareStringOrdinal(ParentOf(*filePath).c_str(), -1, folderPath->c_str(), -1, TRUE) ==
               CSTR_EQUAL;
}

std::wstring PathIn(HANDLE folder, const std::wstring& name) {
    return FinalPathOf(folder).value_or(L"") + L"\\" + name;
}

// Walks `relative`'s folders down from the open `folder`; whether a reparse point was followed
// on the way comes back in `followed`.
FileProblem OpenFoldersBelow(Handle& folder, std::wstring_view relative, bool makeFolders,
                             bool& followed) {
    while (!relative.empty()) {
        const std::size_t separator = std::min(relative.find_first_of(L"\\/"), relative.size());
        const std::wstring name(relative.substr(0, separator));
        relative.remove_prefix(std::min(separator + 1, relative.size()));
        if (name.empty() || name == L".") {
            continue;
        }
        const std::wstring path = PathIn(folder.get(), name);
        if (makeFolders && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            CreateDirectoryW(path.c_str(), nullptr);
        }
        followed = followed || IsReparsePoint(path);
        folder.Reset(OpenFolder(path, 0));
        if (!folder.valid()) {
            return FileProblem::kFolderNotWritable;
        }
    }
    return FileProblem::kNone;
}

// A reparse point in the file's place leads only to an existing regular file of the user's,
// whose folder then takes the place of `folder`.
FileProblem FollowToFile(Handle& folder, std::wstring& name) {
    const std::wstring path = PathIn(folder.get(), name);
    if (!IsReparsePoint(path)) {
        return FileProblem::kNone;
    }
    // Without backup semantics a folder cannot be opened, and a link to one is refused here.
    const Handle file(CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    const auto target = file.valid() ? FinalPathOf(file.get()) : std::nullopt;
    if (!target || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !IsOwnedByProgramUser(file.get())) {
        return FileProblem::kLinkRefused;
    }
    folder.Reset(OpenFolder(ParentOf(*target), 0));
    name = FileNameOf(*target);
    if (!folder.valid() || !LiesIn(file.get(), folder.get())) {
        return FileProblem::kLinkRefused;
    }
    return IsOwnedByProgramUser(folder.get()) ? FileProblem::kNone : FileProblem::kNotOwnFolder;
}

// A writer holds its temporary file open without sharing from its making until its rename, so
// a temporary file that can be deleted was left by a writer that was killed.
void RemoveStrayTemporaries(HANDLE folder, const std::wstring& fileName) {
    const std::wstring directory = FinalPathOf(folder).value_or(L"");
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = directory + L"\\." + fileName + L".*.tmp";
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string narrowName = NarrowFromWide(fileName);
    do {
        // The pattern also matches short 8.3 names: the long name decides.
        if (IsTemporaryFileName(NarrowFromWide(found.cFileName), narrowName)) {
            DeleteFileW((directory + L"\\" + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new temporary file in `folder` for `name`, open for writing and renaming and shared with
// nobody.
HANDLE CreateTemporaryIn(HANDLE folder, const std::wstring& name) {
    static LONG counter = 0;
    const std::string fileName = NarrowFromWide(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto count = static_cast<unsigned>(InterlockedIncrement(&counter));
        const std::wstring path =
            PathIn(folder, WideFromUtf8(TemporaryFileName(fileName, GetCurrentProcessId(), count)));
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// FILE_RENAME_INFORMATION, which NtSetInformationFile takes as information class 10.
struct RenameInformation {
    BOOLEAN replaceIfExists;
    HANDLE rootDirectory;
    ULONG fileNameLength;  // in bytes
    WCHAR fileName[1];
};
constexpr int kFileRenameInformation = 10;

// Renames the open file to `name` in the open folder, whatever became of the folder's path
// meanwhile. SetFileInformationByHandle's FileRenameInfo would do, but Wine makes its name a
// full path of the working folder first; the call below it takes the name as it is.
bool RenameInto(HANDLE file, HANDLE folder, const std::wstring& name) {
    using SetInformation = LONG(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
    static const auto setInformation = reinterpret_cast<SetInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
    if (setInformation == nullptr) {
        return false;
    }
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(RenameInformation) + nameBytes);
    auto* rename = reinterpret_cast<RenameInformation*>(buffer.data());
    rename->replaceIfExists = TRUE;
    rename->rootDirectory = folder;
    rename->fileNameLength = static_cast<ULONG>(nameBytes);
    std::copy(name.begin(), name.end(), rename->fileName);
    IO_STATUS_BLOCK status{};
    return setInformation(file, &status, rename, static_cast<ULONG>(buffer.size()),
                          kFileRenameInformation) >= 0;
}

void DeleteOpened(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

SaveTarget::SaveTarget(const std::string& base, std::string_view relative, bool makeFolders)
    : place_(std::make_unique<Place>()) {
    const std::wstring wideRelative = WideFromUtf8(relative);
    const std::size_t separator = wideRelative.find_last_of(L"\\/");
    place_->name = FileNameOf(wideRelative);
    if (makeFolders) {
        CreateDirectories(base);
    }
    place_->folder.Reset(OpenFolder(WideFromUtf8(base), 0));
    bool followed = false;
    if (!place_->folder.valid()) {
        problem_ = FileProblem::kFolderNotWritable;
    } else if (separator != std::wstring::npos) {
        problem_ =
            OpenFoldersBelow(place_->folder, std::wstring_view(wideRelative).substr(0, separator),
                             makeFolders, followed);
    }
    if (problem_ == FileProblem::kNone && followed && !IsOwnedByProgramUser(place_->folder.get())) {
        problem_ = FileProblem::kNotOwnFolder;
    }
    if (problem_ == FileProblem::kNone) {
        problem_ = FollowToFile(place_->folder, place_->name);
    }
}

SaveTarget::SaveTarget(SaveTarget&&) noexcept = default;
SaveTarget& SaveTarget::operator=(SaveTarget&&) noexcept = default;
SaveTarget::~SaveTarget() = default;

FileContents SaveTarget::Read(std::size_t limit) const {
    if (problem_ != FileProblem::kNone) {
        return {FileStatus::kUnavailable, {}};
    }
    // The file itself, not where a reparse point made since it was found would lead.
    const Handle file(CreateFileW(PathIn(place_->folder.get(), place_->name).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.valid() && !LiesIn(file.get(), place_->folder.get())) {
        return {FileStatus::kUnavailable, {}};
    }
    return ReadOpenedFile(file, limit);
}

FileProblem SaveTarget::Replace(std::string_view bytes) const {
    if (problem_ != FileProblem::kNone) {
        return problem_;
    }
    const HANDLE folder = place_->folder.get();
    const DWORD attributes = GetFileAttributesW(PathIn(folder, place_->name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            return FileProblem::kUnreadable;
        }
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileProblem::kUnreadable;
    } else if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return FileProblem::kReadOnly;
    }
    RemoveStrayTemporaries(folder, place_->name);
    Handle file(CreateTemporaryIn(folder, place_->name));
    if (!file.valid()) {
        return FileProblem::kFolderNotWritable;
    }
    if (!LiesIn(file.get(), folder) || !WriteAll(file.get(), bytes) ||
        !FlushFileBuffers(file.get()) || !RenameInto(file.get(), folder, place_->name)) {
        DeleteOpened(file.get());
        return FileProblem::kFolderNotWritable;
    }
    return FileProblem::kNone;
}

FileProblem SaveTarget::Keep() const {
    if (problem_ == FileProblem::kNone) {
        RemoveStrayTemporaries(place_->folder.get(), place_->name);
    }
    return problem_;
}

SaveTarget SaveTargetOfPath(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator);
    return SaveTarget(folder, path.substr(separator + 1), false);
}

}  // namespace morvane
