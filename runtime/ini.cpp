#include "runtime/ini.h"

#include "runtime/file.h"
#include "runtime/gbk.h"
#include "runtime/ini_document.h"

namespace morvane {

namespace {

// The value of one key in the bytes of a file that could be read, or else its fallback.
std::string ValueOrFallback(const FileContents& file, const std::optional<std::string>& gbkSection,
                            const IniKey& key) {
    const auto gbkKey = Utf8ToGbk(key.key);
    if (gbkSection && gbkKey && file.status == FileStatus::kRead) {
        if (const auto value = FindIniValue(file.bytes, *gbkSection, *gbkKey)) {
            return GbkToUtf8(*value);
        }
    }
    // A fallback that GBK cannot hold could never have come from the file: it is given back.
    const auto gbkFallback = Utf8ToGbk(key.fallback);
    return gbkFallback ? GbkToUtf8(IniFallbackValue(*gbkFallback)) : key.fallback;
}

}  // namespace

std::vector<std::string> IniReadKeys(const std::string& path, const std::string& section,
                                     const std::vector<IniKey>& keys) {
    const auto gbkSection = Utf8ToGbk(section);
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const IniKey& key : keys) {
        values.push_back(ValueOrFallback(file, gbkSection, key));
    }
    return values;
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
    const auto gbkSection = Utf8ToGbk(section);
    if (!gbkSection) {
        return false;
    }
    // A file that exists but cannot be read is never replaced by one made from nothing.
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    if (file.status == FileStatus::kUnreadable) {
        return false;
    }
    std::string document = file.bytes;
    for (const IniEntry& entry : entries) {
        const auto gbkKey = Utf8ToGbk(entry.key);
        const auto gbkValue = Utf8ToGbk(entry.value);
        if (!gbkKey || !gbkValue) {
            return false;
        }
        auto updated = SetIniValue(document, *gbkSection, *gbkKey, *gbkValue);
        if (!updated) {
            return false;
        }
        document = std::move(*updated);
    }
    // Every later read would find the file unreadable, and every later write would fail.
    if (document.size() > kIniFileLimit) {
        return false;
    }
    // Also true for a missing file and no entries: nothing is made from nothing.
    if (document == file.bytes) {
        return true;
    }
    return ReplaceFileContents(path, document);
}

}  // namespace morvane
