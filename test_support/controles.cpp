/*
 * Turns the controls inside a window into lines of class, object name and value, so that a test
 * can compare a form as text.
 */
#include "test_support/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace cardo::testing {

QStringList textosDeControles(const QWidget &ventana)
{
    QStringList textos;
    // Takes in descendants at any depth but not the window itself. A list gives one line per item,
    // so an empty one gives none, and other kinds of widget are left out.
    for (const QWidget *w : ventana.findChildren<QWidget *>()) {
        const QString nombre = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        if (auto *etiqueta = qobject_cast<const QLabel *>(w)) {
            textos << nombre + u'=' + etiqueta->text();
        } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
            textos << nombre + u'=' + edit->text();
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            textos << nombre + u'=' + combo->currentText();
        } else if (auto *check = qobject_cast<const QCheckBox *>(w)) {
            textos << nombre + (check->isChecked() ? QStringLiteral("=S") : QStringLiteral("=N"));
        } else if (auto *lista = qobject_cast<const QListWidget *>(w)) {
            for (int i = 0; i < lista->count(); ++i) {
                textos << nombre + u'=' + lista->item(i)->text();
            }
        }
    }
    return textos;
}

} // namespace cardo::testing
