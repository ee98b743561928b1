#include "platform/backend/gles/GlesStreamPool.h"

#include <algorithm>

namespace engine {

GlesStreamPool::~GlesStreamPool() {
    for (Buffer& buffer : buffers_) glDeleteBuffers(1, &buffer.name);
}

GLuint GlesStreamPool::Upload(const void* data, size_t bytes) {
    if (next_ == buffers_.size()) {
        Buffer buffer;
        glGenBuffers(1, &buffer.name);
        buffers_.push_back(buffer);
    }
    Buffer& buffer = buffers_[next_++];
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    // Sizes only grow, in steps, so that steady frames re-specify the same size every time.
    if (bytes > buffer.capacity) buffer.capacity = std::max({bytes, buffer.capacity * 2, size_t(4096)});
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(buffer.capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    return buffer.name;
}

}  // namespace engine
