#pragma once
// The marks the controls and the window kit keep on widgets: kWindowMark on
// each window's top-level widget names its ControlHost
// (framework/control_host.h), the window a control asks for what it needs.

class QObject;
class QVariant;
class QWidget;

namespace framework {

inline constexpr char kWindowMark[] = "tessara.window";
// The dynamic property a control pinned to the bottom of a scrolling content
// holds: how far it stands above its own place (WindowCore::SetPinnedBottom).
inline constexpr char kPinShiftProperty[] = "framework_pin_shift";

// Whether `object` holds the mark (a dynamic property), and its value
// (invalid where it holds none). Only the object's dynamic properties are
// searched: a mark is never a property of its class, and most widgets have
// no dynamic property at all, so the answer is mostly found at once.
bool HasMark(const QObject* object, const char* mark);
QVariant MarkValue(const QObject* object, const char* mark);

}  // namespace framework
