#pragma once

// The command-line rules every program shares, checked before it does anything:
// options are -name or -name=value (the double-dash form is taken too), -help and
// --help print the usage and end with status 0, and an unknown option, a value that
// is not the number the option takes, or a wrong count of other arguments prints the
// usage and ends with status 2. None of these writes a file.

#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace ToolOptions {

struct Option {
    enum Kind {
        Flag,          // -name, no value
        Text,          // -name=VALUE (may be empty)
        Number,        // -name=N, a whole number
        OptionalNumber, // -name or -name=N
        OptionalText,  // -name or -name=VALUE
        NumberList,    // -name=N,N,... or -name=A-B
        Decimal,       // -name=X, a decimal number
        NextText,      // -name VALUE...: the next `followers` arguments are its values
        NextDecimal,   // -name X: the next argument, a decimal number
        NextNumber,    // -name N: the next argument, a whole number
    };
    std::string name; // with its single dash
    Kind kind = Flag;
    int followers = 1; // for NextText
};

struct Spec {
    const char* program;
    const char* usage; // the whole usage text, its lines ending with a line end
    std::vector<Option> options;
    int minArgs = 0, maxArgs = INT_MAX; // the other arguments
};

// "--name" as "-name"; anything else as it stands.
inline std::string SingleDash(const std::string& arg) {
    return arg.size() > 2 && arg[0] == '-' && arg[1] == '-' ? arg.substr(1) : arg;
}

// A whole decimal number, the whole text.
inline bool IsWholeNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    (void)std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

inline bool IsDecimal(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// "1,2,5" or "3-9" (or a mix): every piece a whole number.
inline bool IsNumberList(const std::string& text) {
    if (text.empty()) return false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        const size_t dash = piece.find('-', 1);
        if (dash == std::string::npos ? !IsWholeNumber(piece)
                                      : !IsWholeNumber(piece.substr(0, dash)) || !IsWholeNumber(piece.substr(dash + 1)))
            return false;
        start = end + 1;
    }
    return true;
}

// The program's end with the usage: status 0 on stdout for help, else on stderr.
[[noreturn]] inline void Leave(const Spec& spec, int status, const std::string& why = {}) {
    std::FILE* out = status == 0 ? stdout : stderr;
    if (!why.empty()) std::fprintf(out, "%s: %s\n", spec.program, why.c_str());
    std::fputs(spec.usage, out);
    std::fflush(out);
    std::exit(status);
}

// Whole number of an option's value, for a value Check has let through.
inline int ToInt(const std::string& text) { return int(std::strtol(text.c_str(), nullptr, 10)); }

// Checks the whole command line against the program's option table (leaving the program as the rules
// say when it breaks one). With `rewrite`, every "--name" in argv becomes "-name" in
// place, so that the program's own reading sees one style.
inline void Check(int argc, char** argv, const Spec& spec, bool rewrite = true) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string given = argv[i], arg = SingleDash(given);
        if (rewrite && arg.size() != std::strlen(argv[i])) std::memmove(argv[i], argv[i] + 1, std::strlen(argv[i]));
        if (arg.size() < 2 || arg[0] != '-' || IsDecimal(arg)) { // "-", a negative number: arguments
            ++positional;
            continue;
        }
        if (arg == "-help") Leave(spec, 0);
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? arg.substr(equals + 1) : std::string();
        const Option* option = nullptr;
        for (const Option& known : spec.options)
            if (known.name == name) option = &known;
        if (!option) Leave(spec, 2, "unknown option " + given);
        switch (option->kind) {
        case Option::Flag:
            if (hasValue) Leave(spec, 2, name + " takes no value");
            break;
        case Option::Text:
            if (!hasValue) Leave(spec, 2, name + " takes a value: " + name + "=...");
            break;
        case Option::Number:
            if (!IsWholeNumber(value)) Leave(spec, 2, name + " takes a whole number, not \"" + value + "\"");
            break;
        case Option::OptionalNumber:
            if (hasValue && !IsWholeNumber(value)) Leave(spec, 2, name + " takes a whole number, not \"" + value + "\"");
            break;
        case Option::OptionalText:
            break;
        case Option::NumberList:
            if (!IsNumberList(value)) Leave(spec, 2, name + " takes whole numbers (N,N,... or A-B), not \"" + value + "\"");
            break;
        case Option::Decimal:
            if (!IsDecimal(value)) Leave(spec, 2, name + " takes a number, not \"" + value + "\"");
            break;
        case Option::NextText:
            if (i + option->followers >= argc) Leave(spec, 2, name + " takes " + std::to_string(option->followers) + " value(s)");
            i += option->followers;
            break;
        case Option::NextDecimal:
            if (i + 1 >= argc || !IsDecimal(argv[i + 1])) Leave(spec, 2, name + " takes a number after it");
            ++i;
            break;
        case Option::NextNumber:
            if (i + 1 >= argc || !IsWholeNumber(argv[i + 1]))
                Leave(spec, 2, name + " takes a whole number after it" + (i + 1 < argc ? ", not \"" + std::string(argv[i + 1]) + "\"" : std::string()));
            ++i;
            break;
        }
    }
    if (positional < spec.minArgs || positional > spec.maxArgs) Leave(spec, 2);
}

// Check for a program whose options take their values after them (-name VALUE): an
// option given as -name=VALUE is split in two first, so that the program reads one form.
// The command line to read from then on, its argv ending in a null pointer.
inline std::vector<char*> CheckSplit(int argc, char** argv, const Spec& spec) {
    static std::deque<std::string> pieces; // what the arguments point into, for the run
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = i == 0 ? std::string(argv[i]) : SingleDash(argv[i]);
        const size_t equals = arg.find('=');
        bool split = false;
        if (i > 0 && arg.size() > 1 && arg[0] == '-' && equals != std::string::npos)
            for (const Option& option : spec.options)
                if (option.name == arg.substr(0, equals) &&
                    (option.kind == Option::NextText || option.kind == Option::NextDecimal || option.kind == Option::NextNumber))
                    split = true;
        if (split) {
            pieces.push_back(arg.substr(0, equals));
            args.push_back(pieces.back().data());
            pieces.push_back(arg.substr(equals + 1));
        } else {
            pieces.push_back(argv[i]); // as given, so that a refusal names it so
        }
        args.push_back(pieces.back().data());
    }
    args.push_back(nullptr);
    Check(int(args.size()) - 1, args.data(), spec);
    return args;
}

} // namespace ToolOptions
