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
    const auto gbkSection = Utf8ToGbk(section);
    const auto gbkKey = Utf8ToGbk(key);
    const auto gbkValue = Utf8ToGbk(value);
    if (!gbkSection || !gbkKey || !gbkValue) {
        return false;
    }
    // A file that exists but cannot be read is never replaced by one made from nothing.
    const FileContents file = ReadFileContents(path, kIniFileLimit);
    if (file.status == FileStatus::kUnreadable) {
        return false;
    }
    const auto updated = SetIniValue(file.bytes, *gbkSection, *gbkKey, *gbkValue);
    if (!updated) {
        return false;
    }
    if (file.status == FileStatus::kRead && *updated == file.bytes) {
        return true;
    }
    return ReplaceFileContents(path, *updated);
}

}  // namespace morvane
