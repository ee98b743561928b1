/*
 * Keeps a table of GL textures and render targets in which a TextureId is the index of a slot.
 * Images go through Create, which reserves storage and hands the pixels to Update, where
 * four-channel data is premultiplied in a shared scratch buffer. Render targets get their storage
 * from AllocateTarget, both when new and when resized, so their id and GL names survive a resize.
 * Slots are emptied but not removed, which keeps the other ids valid. Init has to run with a GL
 * context current before white can stand in for a missing texture.
 */
#include "platform/backend/gles/GlesTextures.h"

#include <string>

#include "platform/Log.h"

namespace engine {
namespace {

// The pixel format and the sized format below have to agree in GLES 3.0, so a new channel count
// needs an entry in both. Anything but 1 or 3 counts as four channels; Create refuses other values
// first.
GLenum Format(int channels) { return channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA; }
GLenum InternalFormat(int channels) { return channels == 1 ? GL_R8 : channels == 3 ? GL_RGB8 : GL_RGBA8; }

}  // namespace

GlesTextures::~GlesTextures() {
    for (Texture& texture : textures_) Release(texture);
    if (white_) glDeleteTextures(1, &white_);
}

void GlesTextures::Init() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // If the query yields nothing, the default limit from the header stays in force.
    if (maxSize > 0) maxSize_ = maxSize;
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. With level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureId GlesTextures::Create(int width, int height, int channels, const uint8_t* pixels, bool linearFilter) {
    if (width <= 0 || height <= 0 || width > maxSize_ || height > maxSize_ ||
        (channels != 1 && channels != 3 && channels != 4)) {
        Log::Warning("texture not created: " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                     std::to_string(channels) + " channels");
        return 0;
    }
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.channels = channels;
    glGenTextures(1, &texture.handle);
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    // Rows are tightly packed. A row of 5 RGB pixels has 15 bytes, and with GL's default alignment
    // of 4 the next row would be read from byte 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage first, then the pixels through the same path as later updates (which premultiplies).
    // Without pixels the texture starts transparent.
    if (!pixels) scratch_.assign(size_t(width) * size_t(height) * size_t(channels), 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(InternalFormat(channels)), width, height, 0, Format(channels),
                 GL_UNSIGNED_BYTE, pixels ? nullptr : scratch_.data());
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The texture enters the table before its pixels are sent, because Update looks it up by id.
    // With only slot 0 present, the first texture gets id 1.
    textures_.push_back(texture);
    TextureId id = TextureId(textures_.size() - 1);
    if (pixels) Update(id, 0, 0, width, height, pixels);
    return id;
}

// Replaces a rectangle of an uploaded image. The pixels must be tightly packed and have the
// channel count given to Create. Render targets and rectangles reaching outside the texture are
// refused with false, and nothing is uploaded.
bool GlesTextures::Update(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) {
    const Texture* texture = Find(id);
    if (!texture || texture->renderTarget || !pixels || x < 0 || y < 0 || width <= 0 || height <= 0 ||
        x + width > texture->width || y + height > texture->height) {
        return false;
    }
    const uint8_t* upload = pixels;
    if (texture->channels == 4) {
        // Premultiply, so that filtering never drags the colour of transparent texels into the edges.
        size_t count = size_t(width) * size_t(height);
        scratch_.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            unsigned a = pixels[i * 4 + 3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100, and alpha 255 leaves the colour unchanged.
            for (int c = 0; c < 3; ++c) scratch_[i * 4 + size_t(c)] = uint8_t((pixels[i * 4 + size_t(c)] * a + 127) / 255);
            scratch_[i * 4 + 3] = uint8_t(a);
        }
        upload = scratch_.data();
    }
    glBindTexture(GL_TEXTURE_2D, texture->handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come top first and stay in that order: texture v = 0 is the image's top row.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, Format(texture->channels), GL_UNSIGNED_BYTE, upload);
    return true;
}

// Specifies new storage under the existing GL names, so the old picture is lost. Afterwards
// framebuffer 0 is bound, not the one bound before, and on success the viewport and clear colour
// stay changed; the caller has to set its own.
bool GlesTextures::AllocateTarget(Texture& texture, int width, int height) {
    texture.width = width;
    texture.height = height;
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, texture.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.handle, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, texture.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Start transparent: a preview that has not been drawn yet shows nothing rather than garbage.
    if (complete) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

TextureId GlesTextures::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > maxSize_ || height > maxSize_) {
        Log::Warning("render target not created: " + std::to_string(width) + "x" + std::to_string(height));
        return 0;
    }
    Texture texture;
    texture.channels = 4;
    texture.renderTarget = true;
    glGenTextures(1, &texture.handle);
    glGenRenderbuffers(1, &texture.depth);
    glGenFramebuffers(1, &texture.framebuffer);
    // Filter and wrap modes belong to the texture object, not to its storage, so a later resize
    // need not set them again. Clamping keeps linear filtering from mixing in the opposite edge.
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture is still a local here, so a failure releases its GL objects and leaves no slot
    // behind.
    if (!AllocateTarget(texture, width, height)) {
        Log::Warning("render target not created: the framebuffer is incomplete");
        Release(texture);
        return 0;
    }
    textures_.push_back(texture);
    return TextureId(textures_.size() - 1);
}

bool GlesTextures::ResizeRenderTarget(TextureId id, int width, int height) {
    if (id == 0 || id >= textures_.size() || !textures_[id].renderTarget) return false;
    Texture& texture = textures_[id];
    // An unchanged size keeps the picture; any other accepted size clears it through
    // AllocateTarget.
    if (texture.width == width && texture.height == height) return true;
    if (width <= 0 || height <= 0 || width > maxSize_ || height > maxSize_) return false;
    return AllocateTarget(texture, width, height);
}

// Resetting the slot makes a second release harmless, since zero names are skipped, and makes Find
// and ResizeRenderTarget treat the id as gone.
void GlesTextures::Release(Texture& texture) {
    if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.depth) glDeleteRenderbuffers(1, &texture.depth);
    if (texture.handle) glDeleteTextures(1, &texture.handle);
    texture = Texture{};
}

// The slot stays in the vector: erasing id 2 would turn id 3 into 2 for whoever still holds it.
void GlesTextures::Destroy(TextureId id) {
    if (id == 0 || id >= textures_.size()) return;
    Release(textures_[id]);
}

// The pointer leads into the vector, so it must not be kept across Create or CreateRenderTarget,
// which may move the table.
const GlesTextures::Texture* GlesTextures::Find(TextureId id) const {
    if (id == 0 || id >= textures_.size() || textures_[id].handle == 0) return nullptr;
    return &textures_[id];
}

GLuint GlesTextures::HandleOrWhite(TextureId id) const {
    const Texture* texture = Find(id);
    return texture ? texture->handle : white_;
}


}  // namespace engine
