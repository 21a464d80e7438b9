#pragma once

// The applications of the suite and the suffixes of their documents, separated by blanks. The launcher reads them
// before it loads any library of the suite, so they are defined in this header.
namespace ZFileSuffixes {

struct Application
{
    const char *name;
    const char *suffixes;
};

constexpr Application Writer{"ardo", "ardo ardot ardos doc dot docx dotx docm dotm rtf txt xml mht mhtml htm html "
                                     "uof uot uott uot3 uott3"};
constexpr Application Presentation{
    "slyd", "slyx slyt slyxs ppt pps pot pptx ppsx potx pptm ppsm potm wpd uof uop uopt uop3 uopt3"};
constexpr Application Spreadsheet{"calq",
                                  "calq calqt calqs xls xlt xla xlw xlsx xlsm xlsb xlam xltx xltm csv prn txt xml mht "
                                  "mhtml htm html dbf odc uxdc mdb accdb dqy dbc udl dsn db uof uos uost uos3 uost3"};
constexpr Application Pdf{"pdf", "pdf"};
constexpr Application Ofd{"ofd", "ofd"};
constexpr Application Opg{"opg", "opg"};
constexpr Application FlowChart{"flow", "pos pom"};
constexpr Application MindMap{"mind", "pof"};
constexpr Application Markdown{"markdown", "md markdown"};

} // namespace ZFileSuffixes
