#pragma once
// The marks by which a control finds its window without the window kit
// (framework/window.h, which builds on the controls): the window kit sets
// kWindowMark on each window's top-level widget (the WindowCore, as a
// pointer), kDialogKeysMark there while the window takes Return and Escape
// as a dialog does (WindowCore::TakesDialogKeys), and kContentMark on its
// content area.

class QObject;
class QVariant;
class QWidget;

namespace framework {

inline constexpr char kWindowMark[] = "tessara.window";
inline constexpr char kContentMark[] = "tessara.content";
inline constexpr char kDialogKeysMark[] = "tessara.dialogkeys";
// Set on the top-level widget while a refused value's message is pending
// (WindowCore::RefusalPending): a button clicked then acts on nothing.
inline constexpr char kRefusalMark[] = "tessara.refusal";
// The dynamic property a control pinned to the bottom of a scrolling content
// holds: how far it stands above its own place (WindowCore::SetPinnedBottom).
inline constexpr char kPinShiftProperty[] = "framework_pin_shift";

// Whether `object` holds the mark (a dynamic property), and its value
// (invalid where it holds none). Only the object's dynamic properties are
// searched: a mark is never a property of its class, and most widgets have
// no dynamic property at all, so the answer is mostly found at once.
bool HasMark(const QObject* object, const char* mark);
QVariant MarkValue(const QObject* object, const char* mark);

// Lays the pinned bottom band of the window whose top-level widget is `top`
// out again after one of its controls moved (WindowCore::RefreshPinnedBottom;
// nothing for a widget that is no window of the kit's).
void RefreshPinnedBottomOf(QWidget* top);

}  // namespace framework
