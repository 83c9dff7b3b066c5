#pragma once

namespace morvane {

// Why a file was not read or not written, for the messages that tell the user.
enum class FileProblem {
    kNone,
    kHeld,        // there, but it cannot be opened now: on Windows another program holds it
    kUnreadable,  // a folder, a device or a pipe in its place, or an error while reading it
    kTooLarge,    // larger than its reader reads
    kNotText,     // a profile file in UTF-16, or with NUL bytes: a line written into it corrupts it
    kNotEncodable,  // the text does not fit the file's encoding or would break its structure
    kReadOnly,
    kFolderNotWritable,  // the folder could not be made, or nothing could be written in it
    kNotOwnFolder,       // the folder is not the user's own, or others may write in it
    kLinkRefused,        // a link that a save does not follow (see SaveTarget)
};

}  // namespace morvane
