// xmldump FILE: prints every element the engine's XML reader finds in FILE,
// one line each: type, tab, section, tab, value; then for a start tag a tab
// and name=value per attribute, for an instruction a tab and the instruction.
// A failure prints "error", the line and the error text, and exits with 1; so
// does input without a root element (an empty file, say).

#include "engine/foundation/XMLParser.h"

#include <cstdio>
#include <string>
#include "tools/support/ToolOptions.h"

const ToolOptions::Spec kOptions{"xmldump",
                                 "usage: xmldump FILE\n",
                                 {},
                                 1, 1};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 2) {
        std::fprintf(stderr, "usage: xmldump FILE\n");
        return 2;
    }
    Kivo::XMLParser parser;
    bool rooted = false;
    if (parser.OpenFile(argv[1])) {
        Kivo::XMLElement element;
        while (parser.ReadElement(element)) {
            rooted = rooted || element.mType == Kivo::XMLElementType::StartTag;
            std::string line = std::to_string(static_cast<int>(element.mType)) + '\t' + element.mSection + '\t' + element.mValue;
            if (element.mType == Kivo::XMLElementType::StartTag)
                for (const auto& [name, value] : element.mAttributes) line += '\t' + name + '=' + value;
            if (element.mType == Kivo::XMLElementType::Instruction) line += '\t' + element.mInstruction;
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
    }
    if (parser.HasFailed()) {
        std::printf("error\t%d\t%s\n", parser.GetCurrentLineNum(), parser.GetErrorText().c_str());
        return 1;
    }
    if (!rooted) {
        std::printf("error\t%d\tNo Root Element\n", parser.GetCurrentLineNum());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
