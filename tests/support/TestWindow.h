#pragma once
// A hidden window with a GLES 3.0 context for the screenshot tests and the render benchmark. Under Xvfb
// it renders with Mesa's software rasteriser; without a display it simply does not open.

namespace engine::test {

bool OpenTestWindow(int width, int height);  // false when no display or no GLES 3.0 context is available
void CloseTestWindow();
void SwapTestWindow();
void FinishTestWindow();                     // waits until the GPU has drawn everything submitted

}  // namespace engine::test
