/*
 * Gives QML one process-wide object for signing out and for opening the account popups. Popups are
 * built from template files on the current popup layer, and a completed registration is passed on
 * as a change of isRegistered, so that bindings read it again.
 */
#include "account/AccountActions.h"

#include <QJSEngine>

#include "account/ChangePassword.h"
#include "account/ChooseName.h"
#include "account/RegisterPopup.h"
#include "app/NetworkClient.h"
#include "app/SceneLoader.h"
#include "rest/ServiceHandler.h"
#include "text/PersianNumbers.h"
#include "ui/PopupLayer.h"
#include "wire/Log.h"

namespace dana::account {
namespace {

// Returns null when there is no popup layer, so callers must check the result before using it.
template <class T>
T* Open(const char* templateFile) {
  ui::PopupLayer* layer = ui::PopupLayer::Current();
  if (!layer) {
    wire::Log(wire::LogLevel::Error, std::string("AccountActions:: no popup layer for ") + templateFile);
    return nullptr;
  }
  return layer->CreateAs<T>(ui::PopupLayer::TemplateUrl(QString::fromLatin1(templateFile)));
}

}  // namespace

AccountActions& AccountActions::Instance() {
  static AccountActions* actions = new AccountActions();  // lives for the process
  return *actions;
}

AccountActions* AccountActions::create(QQmlEngine*, QJSEngine*) {
  AccountActions* actions = &Instance();
  // Without this the QML engine could take ownership and delete the object, while Instance keeps
  // handing out the same pointer.
  QJSEngine::setObjectOwnership(actions, QJSEngine::CppOwnership);
  return actions;
}

bool AccountActions::IsRegistered() const {
  return rest::ServiceHandler::IsRegistered();
}

QString AccountActions::ToPersianNumber(qint64 value) const {
  return QString::fromStdString(text::PersianNumbersUtils::ToPersianNumbers(std::to_string(value)));
}

void AccountActions::SignOut() {
  wire::Log(wire::LogLevel::Info, "AccountActions:: SignOut:: signing out");
  // Both tokens are cleared before the restart, so the new boot does not find the old sign-in. An
  // absent client or loader skips only its own step.
  rest::ServiceHandler::SetAccessToken(QString());
  rest::ServiceHandler::SetRefreshToken(QString());
  if (app::NetworkClient* client = app::NetworkClient::Instance()) client->DisconnectMainSocket();
  if (app::SceneLoader* loader = app::SceneLoader::Instance()) loader->RestartGame();
}

RegisterPopup* AccountActions::OpenRegisterPopup() {
  RegisterPopup* popup = Open<RegisterPopup>("RegisterPopupTemplate.qml");
  if (popup) connect(popup, &RegisterPopup::registered, this, &AccountActions::isRegisteredChanged);
  return popup;
}

ChangePassword* AccountActions::OpenChangePassword() {
  return Open<ChangePassword>("ChangePasswordTemplate.qml");
}

ChooseName* AccountActions::OpenChooseName() {
  return Open<ChooseName>("ChooseNameTemplate.qml");
}

}  // namespace dana::account
