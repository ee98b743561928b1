#pragma once
// The keys the desktop build maps (steering, jump/tap, back).
namespace engine {

enum class KeyCode {
    None,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, D, W, S,
    Space, Escape, Return,
    Count  // number of codes, not a key
};

}  // namespace engine
