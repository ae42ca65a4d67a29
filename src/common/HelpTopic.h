#pragma once

namespace tp {

// The sections of the help file a control, page, menu entry or message opens. The value is the section's
// anchor number ("#topic-N"), so it must not change once the help file names it.
enum class HelpTopic : int {
    None = 0, // no topic of its own: the surrounding one applies
    Overview = 1,
    HeaderTrailer = 3,
    Identifier = 4,
    FileNew = 101,
    FileSave = 102,
    FileSaveAs = 103,
    HelpContents = 104,
    HelpIndex = 105,
    HelpAbout = 106,
    FileSaveOptionsAs = 111,
    FileLoadOptions = 112,
    NoPort = 200,
    SeveralPorts = 201,
    CheckPorts = 300,
    DownloadPage = 301,
    PortAndModel = 302,
    ExportSeparator = 303,
    KeyboardMode = 304,
    KeyboardPage = 305,
    UpcA = 306,
    UpcE = 307,
    Ean13 = 308,
    Ean8 = 309,
    Isbn = 310,
    Issn = 311,
    Code128 = 312,
    Length = 313,
    DownloadOnly = 314,
    AutomaticDetection = 315,
    Code39 = 317,
    Code93 = 318,
    R4020Page = 403,
    DeleteAfterDownload = 404,
    R4020Wakeup = 405,
};

constexpr int TopicNumber(HelpTopic topic) {
    return static_cast<int>(topic);
}

} // namespace tp
