#pragma once
// One linked shader program. Attribute locations are fixed in the shader sources (layout qualifiers), so
// a program only needs its uniforms looked up once after Build.
#include <GLES3/gl3.h>

namespace engine {

class GlesProgram {
public:
    GlesProgram() = default;
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Compiles and links; false with the driver's message in the error log. `name` labels that message.
    // The sources start without a #version line: Build puts "#version 300 es" and then `defines` (lines
    // such as "#define TEXTURED\n") in front of both, which is how one source gives several variants.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines = "");
    // Starts compiling and linking a program that a later Build with the same sources and defines takes
    // over, without waiting for the driver: a renderer asks for all its programs first and builds them a
    // few frames later, while the driver compiles. Build waits only for what is not done by then.
    static void Prepare(const char* vertexSource, const char* fragmentSource, const char* defines = "");
    // True once every prepared program is compiled and linked, when the context can tell without waiting
    // (UseParallelCompile); always true otherwise, since asking would wait anyway.
    static bool PreparedDone();
    // The context has KHR_parallel_shader_compile enabled: PreparedDone asks for the completion status.
    static void UseParallelCompile(bool on);
    static void DiscardPrepared();  // frees the prepared programs no Build took
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const;  // -1 when the program has no such (active) uniform
    GLuint Handle() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace engine
