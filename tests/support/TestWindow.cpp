/*
 * Keeps a single GLFW window in a file-level pointer, which opening sets, closing clears and
 * swapping checks.
 */
#include "support/TestWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>

namespace engine::test {
namespace {
GLFWwindow* gWindow = nullptr;
}

bool OpenTestWindow(int width, int height) {
    // A window already open is kept as it is, and the requested size is ignored.
    if (gWindow) return true;
    if (!glfwInit()) return false;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    gWindow = glfwCreateWindow(width, height, "render test", nullptr, nullptr);
    if (!gWindow) {
        // Undoes glfwInit, so a later attempt starts afresh.
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(gWindow);
    // Swaps do not wait for the display's refresh, which would otherwise cap measured frame times.
    glfwSwapInterval(0);
    return true;
}

void CloseTestWindow() {
    if (!gWindow) return;
    glfwDestroyWindow(gWindow);
    gWindow = nullptr;
    glfwTerminate();
}

void SwapTestWindow() {
    if (gWindow) glfwSwapBuffers(gWindow);
}

void FinishTestWindow() { glFinish(); }

}  // namespace engine::test
