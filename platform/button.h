#pragma once
// A standard push button whose face shows a picture from the program's resources.
#include "platform/control.h"
#include "platform/handles.h"

namespace platform {

class PictureButton : public Control {
 public:
  bool Create(HWND parent, int id, const Entry& entry) override;
  HWND Hwnd() const override { return m_hwnd; }
  void OnCommand(int code) override;

 private:
  HWND m_hwnd = nullptr;   // destroyed with the parent window
  UniqueBitmap m_picture;  // must outlive the button, which only borrows it
};

}  // namespace platform
