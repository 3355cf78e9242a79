#pragma once

// What the readers of the engine's sectioned files (the resource manifest, the
// properties files) share: the place an error is reported at, and the loop
// over a file's top-level sections.

#include <functional>
#include <string>

namespace Kivo {

class XMLElement;
class XMLParser;

// " on Line N in File 'F'" for where the parser stands; each part is left out
// while its line or file is unknown.
std::string XMLPlace(const XMLParser& parser);

// Reads elements up to the end of the input: every start tag must be named
// `section` and goes to readSection, which reads the section through its end
// tag (false stops the reading); a start tag of another name ("Invalid
// Section '...'") and text between sections ("Element Not Expected '...'")
// are errors. Errors go to fail, the parser's own last; nothing is read from
// a parser that has failed already.
void ReadXMLSections(XMLParser& parser, const std::string& section,
                     const std::function<bool(const XMLElement&)>& readSection,
                     const std::function<void(const std::string&)>& fail);

} // namespace Kivo
