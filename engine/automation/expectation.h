// `expect NAME PROPERTY VALUE`: reads one visible property of a scene object (or a stored
// preference) and compares it with the expected value.
#pragma once

#include <string>

namespace tb {

class Scene;

// The property names `expect` knows, for error messages and the README.
const char* ExpectPropertyList();

// True when the object's property has the expected value. Otherwise false with a message naming
// the expected and the actual value (or why the property could not be read).
bool CheckExpectation(Scene& scene, const std::string& name, const std::string& property,
                      const std::string& expected, std::string& message);

}  // namespace tb
