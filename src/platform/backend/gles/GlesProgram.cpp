/*
 * Turns shader sources into linked programs in two halves: issuing the compile and link calls,
 * then asking for the result, which may wait for the driver. Prepare does the first half and
 * queues the handles in a list shared by all GlesProgram objects; Build takes a matching entry
 * out, or starts one on the spot, and does the second half. The GL calls need the context current,
 * and DiscardPrepared belongs after the last Build that could use the queue.
 */
#include "platform/backend/gles/GlesProgram.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the terminating zero, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no message)";
    std::vector<char> text(size_t(length) + 1, '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR

GLuint StartCompile(GLenum stage, const char* source, const char* defines) {
    GLuint shader = glCreateShader(stage);
    // GLSL ES wants #version on the first line, so it leads and the defines follow; null lengths
    // mean each part ends at its zero.
    const char* parts[3] = {"#version 300 es\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// Asking for a status waits for the driver; an unprepared Build asks at once.
bool Compiled(const char* name, GLenum stage, GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    Log::Error(std::string("shader '") + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + InfoLog(shader, false));
    return false;
}

// A program whose compiling and linking was asked for and not yet checked. Its shaders stay attached so
// that a failure can still say which stage did not compile.
struct Pending {
    // Only the pointers are kept, so the source text has to outlive the entry; defines is copied.
    const char* vertexSource;
    const char* fragmentSource;
    std::string defines;
    GLuint vertex, fragment, program;
};

std::vector<Pending>& PendingPrograms() {
    static std::vector<Pending> pending;
    return pending;
}

bool gParallelCompile = false;

Pending Start(const char* vertexSource, const char* fragmentSource, const char* defines) {
    Pending p{vertexSource, fragmentSource, defines, StartCompile(GL_VERTEX_SHADER, vertexSource, defines),
              StartCompile(GL_FRAGMENT_SHADER, fragmentSource, defines), glCreateProgram()};
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    // Linked without checking the compiles, which would wait; a stage that failed makes the link
    // fail too, and Finish then finds out which.
    glLinkProgram(p.program);
    return p;
}

// The linked program of p (0 with the driver's message in the error log); p's shaders are gone after.
GLuint Finish(const char* name, const Pending& p) {
    GLint linked = GL_FALSE;
    glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
    GLuint program = p.program;
    if (linked != GL_TRUE) {
        // Compiled logs its own failure and && stops at the first, so one message is logged: for
        // the vertex stage, the fragment stage or the link itself.
        if (Compiled(name, GL_VERTEX_SHADER, p.vertex) && Compiled(name, GL_FRAGMENT_SHADER, p.fragment))
            Log::Error(std::string("shader '") + name + "' does not link: " + InfoLog(p.program, true));
        glDeleteProgram(p.program);
        program = 0;
    }
    // While the program lives with them attached, GL only marks the shaders and frees them along
    // with it.
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    return program;
}

}  // namespace

void GlesProgram::Prepare(const char* vertexSource, const char* fragmentSource, const char* defines) {
    PendingPrograms().push_back(Start(vertexSource, fragmentSource, defines));
}

bool GlesProgram::PreparedDone() {
    if (!gParallelCompile) return true;
    for (const Pending& p : PendingPrograms()) {
        GLint done = GL_FALSE;
        glGetProgramiv(p.program, kCompletionStatus, &done);
        if (done != GL_TRUE) return false;
    }
    return true;
}

void GlesProgram::UseParallelCompile(bool on) { gParallelCompile = on; }

void GlesProgram::DiscardPrepared() {
    for (const Pending& p : PendingPrograms()) {
        glDeleteProgram(p.program);
        glDeleteShader(p.vertex);
        glDeleteShader(p.fragment);
    }
    PendingPrograms().clear();
}

GlesProgram::~GlesProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlesProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines) {
    std::vector<Pending>& pending = PendingPrograms();
    auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) {
        return std::strcmp(p.vertexSource, vertexSource) == 0 && std::strcmp(p.fragmentSource, fragmentSource) == 0 &&
               p.defines == defines;
    });
    Pending started;
    if (it != pending.end()) {
        started = *it;
        // Out of the list before Finish deletes the shaders, or DiscardPrepared would later delete
        // handles Build has used, the live program included.
        pending.erase(it);
    } else {
        started = Start(vertexSource, fragmentSource, defines);
    }
    const GLuint program = Finish(name, started);
    // On failure program_ keeps what an earlier Build linked; the old program goes only once its
    // replacement has linked.
    if (!program) return false;
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

GLint GlesProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

}  // namespace engine
