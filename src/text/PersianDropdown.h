#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>

namespace dana::text {

// The options behind PersianDropdown.qml. Each option is kept as given and shown converted for
// Qt's own shaper (PersianDisplay::ForShapingRenderer), so converting again changes nothing.
class PersianDropdown : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(PersianDropdownCore)
  // The texts to show, one per option, in order.
  Q_PROPERTY(QStringList options READ options NOTIFY optionsChanged)

 public:
  explicit PersianDropdown(QObject* parent = nullptr);

  QStringList options() const { return options_; }

  // Replaces the options by `texts`, each converted, in order.
  Q_INVOKABLE void SetOptions(const QStringList& texts);
  // SetOptions with the current options' texts.
  Q_INVOKABLE void FixOptions();

  // The index of the first of `ps` equal to `p`, or -1. With `Debugging` it logs the title and,
  // on a match, the index.
  Q_INVOKABLE int EvaluateDropDownIndex(const QStringList& ps, const QString& p,
                                        bool Debugging = false) const;

 signals:
  void optionsChanged();

 private:
  QStringList options_;
};

}  // namespace dana::text
