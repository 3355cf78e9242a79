#pragma once

#include <functional>
#include <string>

namespace Kivo {
class XMLElement;
}

// The game's own readers of its XML files: a missing or unreadable file reads
// as nothing, a parse error ends the reading with what was read, and an absent
// attribute reads as 0.
namespace XmlItems {

// Calls each for every start element (empty ones included) until it returns false.
void ReadStartElements(const std::string& file, const std::function<bool(Kivo::XMLElement&)>& each);
int IntAttribute(Kivo::XMLElement& element, const char* name);
double DoubleAttribute(Kivo::XMLElement& element, const char* name);

} // namespace XmlItems
