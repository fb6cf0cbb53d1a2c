#pragma once

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL program and its uniforms by name.
class GlShader {
public:
    // Throws std::runtime_error with the compiler's log when it fails.
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const;
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, glm::vec2 value);
    void Set(const char* name, glm::vec3 value);
    void Set(const char* name, glm::vec4 value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    int Location(const char* name);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace engine
