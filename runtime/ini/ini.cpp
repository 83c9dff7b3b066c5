#include "runtime/ini.h"

#include "runtime/files/file.h"
#include "runtime/ini/ini_document.h"
#include "runtime/text/gbk.h"
#include "runtime/text/utf8.h"

namespace morvane {

namespace {

// Names and values as the file holds them: GBK, or UTF-8 in a file marked as UTF-8. Nothing
// comes back for text that the file's encoding cannot hold.
std::optional<std::string> ToFileText(std::string_view utf8, IniEncoding encoding) {
    if (encoding == IniEncoding::kGbk) {
        return Utf8ToGbk(utf8);
    }
    return IsValidUtf8(utf8) ? std::optional<std::string>(utf8) : std::nullopt;
}

std::string FromFileText(std::string_view text, IniEncoding encoding) {
    return encoding == IniEncoding::kGbk ? GbkToUtf8(text) : ValidUtf8(text);
}

// The value of one key in the bytes of a file that could be read, or else its fallback.
std::string ValueOrFallback(const FileContents& file, IniEncoding encoding,
                            const std::optional<std::string>& fileSection, const IniKey& key) {
    const auto fileKey = ToFileText(key.key, encoding);
    if (fileSection && fileKey && file.status == FileStatus::kRead) {
        if (const auto value = FindIniValue(file.bytes, *fileSection, *fileKey)) {
            return FromFileText(*value, encoding);
        }
    }
    // A fallback that GBK cannot hold could never have come from the file: it is given back.
    const auto gbkFallback = Utf8ToGbk(key.fallback);
    return gbkFallback ? GbkToUtf8(IniFallbackValue(*gbkFallback)) : key.fallback;
}

// Every key's value in the file as read, or its fallback.
std::vector<std::string> ValuesIn(const FileContents& file, const std::string& section,
                                  const std::vector<IniKey>& keys) {
    const IniEncoding encoding = IniEncodingOf(file.bytes);
    const auto fileSection = ToFileText(section, encoding);
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const IniKey& key : keys) {
        values.push_back(ValueOrFallback(file, encoding, fileSection, key));
    }
    return values;
}

}  // namespace

std::vector<std::string> IniReadKeys(const std::string& path, const std::string& section,
                                     const std::vector<IniKey>& keys) {
    return ValuesIn(ReadFileContents(path, kIniFileLimit), section, keys);
}

std::optional<std::vector<std::string>> IniReadKeysUnlessHeld(const std::string& path,
                                                              const std::string& section,
                                                              const std::vector<IniKey>& keys) {
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    if (file.status == FileStatus::kUnavailable) {
        return std::nullopt;
    }
    return ValuesIn(file, section, keys);
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback) {
    return IniReadKeys(path, section, {{key, fallback}}).front();
}

bool IniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value) {
    return IniWriteKeys(path, section, {{key, value}});
}

bool IniWriteKeys(const std::string& path, const std::string& section,
                  const std::vector<IniEntry>& entries) {
    // A file that exists but cannot be read is never replaced by one made from nothing.
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    if (file.status != FileStatus::kRead && file.status != FileStatus::kMissing) {
        return false;
    }
    const IniEncoding encoding = IniEncodingOf(file.bytes);
    const auto fileSection = ToFileText(section, encoding);
    if (!fileSection) {
        return false;
    }
    std::string document = file.bytes;
    for (const IniEntry& entry : entries) {
        const auto fileKey = ToFileText(entry.key, encoding);
        const auto fileValue = ToFileText(entry.value, encoding);
        if (!fileKey || !fileValue) {
            return false;
        }
        auto updated = SetIniValue(document, *fileSection, *fileKey, *fileValue);
        if (!updated) {
            return false;
        }
        document = std::move(*updated);
    }
    // Every later read would find the file unreadable, and every later write would fail.
    if (document.size() > kIniFileLimit) {
        return false;
    }
    // Also true for a missing file and no entries: nothing is made from nothing. A file that
    // stays as it is still loses what killed writers left beside it.
    if (document == file.bytes) {
        return file.status == FileStatus::kMissing || KeepFileContents(path);
    }
    return ReplaceFileContents(path, document);
}

}  // namespace morvane
