#pragma once

class QObject;

namespace dana::ui {

// Anything the back key can close.
class IPopupView {
 public:
  virtual ~IPopupView() = default;
  virtual bool CanClose() const = 0;
  virtual void Close() = 0;
  // The object behind the view; the back stack watches it to notice a view that is gone.
  virtual QObject* PopupObject() = 0;
};

}  // namespace dana::ui
