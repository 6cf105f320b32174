#pragma once
// The marks by which a control finds its window without the window kit
// (framework/window.h, which builds on the controls): the window kit sets
// kWindowMark on each window's top-level widget (the WindowCore, as a
// pointer), kDialogKeysMark there while the window takes Return and Escape
// as a dialog does (WindowCore::TakesDialogKeys), and kContentMark on its
// content area.

namespace framework {

inline constexpr char kWindowMark[] = "tessara.window";
inline constexpr char kContentMark[] = "tessara.content";
inline constexpr char kDialogKeysMark[] = "tessara.dialogkeys";

}  // namespace framework
