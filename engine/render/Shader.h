#pragma once
// A linked GL ES 3.0 program with cached uniform locations.
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Shader {
public:
    // Compile errors are logged; IsValid() then reports false and drawing skips it.
    Shader(const char* vertexSource, const char* fragmentSource, std::string name);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool IsValid() const { return m_program != 0; }
    void Use() const;
    int Location(const char* uniform);
    void Set(const char* uniform, const Matrix4x4& m);
    void Set(const char* uniform, Vector3 v);
    void Set(const char* uniform, Color c);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);

private:
    unsigned m_program = 0;
    unsigned m_generation = 0;
    std::string m_name;
    std::unordered_map<std::string, int> m_locations;
};

}  // namespace engine
