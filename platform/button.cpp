#include "platform/button.h"

#include "platform/picture.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/window_class.h"

namespace platform {
namespace {

// The picture laid over the button face as a 24-bit bitmap: a 32-bit one would be drawn with
// its alpha by the visual-style renderer, which is not how these pictures are meant to show.
UniqueBitmap MakeFaceBitmap(const RgbaImage& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return bitmap;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int stride = (image.width * 3 + 3) & ~3;
  for (int y = 0; y < image.height; ++y) {
    auto* row = static_cast<uint8_t*>(bits) + y * stride;
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.pixels[(y * image.width + x) * 4];
      row[x * 3 + 0] = BlendOverFace(p[2], p[3], GetBValue(face));
      row[x * 3 + 1] = BlendOverFace(p[1], p[3], GetGValue(face));
      row[x * 3 + 2] = BlendOverFace(p[0], p[3], GetRValue(face));
    }
  }
  return bitmap;
}

UniqueBitmap LoadPicture(const std::string& name) {
  if (name.empty()) return {};
  const std::optional<std::string_view> data = RcData(Widen(name).c_str());
  if (!data) return {};
  auto image = DecodePng(data->data(), data->size());
  return image ? MakeFaceBitmap(*image) : UniqueBitmap();
}

// The system's button procedure, the same for every button; set by the first subclassing.
WNDPROC g_buttonProc = nullptr;

// A button lives exactly as long as its window: a close request to it (which the system's
// procedure would obey by destroying it) is ignored, and not passed on to the window.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) return 0;
  return CallWindowProcW(g_buttonProc, hwnd, msg, wp, lp);
}

DWORD AlignmentStyle(const Entry& entry) {
  static const DWORD kHorizontal[] = {BS_LEFT, BS_CENTER, BS_RIGHT};
  static const DWORD kVertical[] = {BS_TOP, BS_VCENTER, BS_BOTTOM};
  const int h = entry.Integer("halign", 1);
  const int v = entry.Integer("valign", 1);
  return (h >= 0 && h <= 2 ? kHorizontal[h] : BS_CENTER) | (v >= 0 && v <= 2 ? kVertical[v] : BS_VCENTER);
}

}  // namespace

bool PictureButton::Create(HWND parent, int id, const Entry& entry) {
  m_picture = LoadPicture(entry.Text("picture"));
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | AlignmentStyle(entry);
  style |= entry.Integer("type", 0) == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if (m_picture) style |= BS_BITMAP;  // without a picture the caption is shown as text
  if (entry.takesFocus) style |= WS_TABSTOP;
  if (entry.disabled) style |= WS_DISABLED;
  m_hwnd = CreateWindowExW(0, L"BUTTON", Widen(entry.Text("caption")).c_str(), style, entry.left, entry.top,
                           entry.width, entry.height, parent, ChildId(id), GetModuleHandleW(nullptr), nullptr);
  if (!m_hwnd) return false;
  const auto system =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProc)));
  if (!g_buttonProc) g_buttonProc = system;
  SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  if (m_picture) SendMessageW(m_hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_picture.get()));
  return true;
}

void PictureButton::OnCommand(int code) {
  if (code == BN_CLICKED) Raise("clicked");
}

}  // namespace platform
