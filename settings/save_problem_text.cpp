#include "settings/save_problem_text.h"

namespace morvane {

std::string_view SaveProblemText(FileProblem problem) {
    switch (problem) {
        case FileProblem::kNone:
            break;
        case FileProblem::kHeld:
            return "文件现在打不开，可能正被其他程序占用。";
        case FileProblem::kUnreadable:
            return "文件无法读取：那里是文件夹或设备，或者磁盘出了错。";
        case FileProblem::kTooLarge:
            return "文件大于 1 MiB。";
        case FileProblem::kNotText:
            return "文件是 UTF-16 编码（或者含有 NUL 字节），卡片不写这样的文件。";
        case FileProblem::kNotEncodable:
            return "文件的编码容不下要写的文字。";
        case FileProblem::kReadOnly:
            return "文件是只读的。";
        case FileProblem::kFolderNotWritable:
            return "文件所在的文件夹无法写入。";
        case FileProblem::kNotOwnFolder:
            return "文件所在的文件夹不属于当前用户，或者其他用户也能写入。";
        case FileProblem::kLinkRefused:
            return "路径上有卡片不跟随的链接：只跟随指向当前用户自己的文件夹和文件的链接，"
                   "以 root 运行时一个也不跟随。";
    }
    return {};
}

}  // namespace morvane
