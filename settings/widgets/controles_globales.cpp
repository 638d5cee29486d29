/*
 * Moves settings between DmBaseGlobal and the controls of a form, which carry the number of their
 * setting in a dynamic property. cargaControles collects the marked controls, builds a parameter
 * list keyed by the number as text, fills it from the settings and shows it. descargaControles
 * reads the controls back into that same list and hands it to the settings object, so a load has
 * to come first. In both directions getTipoGlobal gives the setting's type, and the kind of
 * control together with that type decides how the value is converted.
 */
#include "settings/widgets/controles_globales.h"

#include "foundation/error.h"
#include "foundation/globales_tabla.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"
#include "settings/dm_base_global.h"
#include "settings/widgets/vela_radio_group.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_hora.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>

#include <limits>

namespace cardo {

static const char *const kControlesGlobalesPropiedad = "cardoNumeroGlobal";

void setNumeroGlobal(QWidget *control, int numero)
{
    control->setProperty(kControlesGlobalesPropiedad, numero);
}

int numeroGlobalControl(const QWidget *control)
{
    // A control that was never marked has an invalid QVariant here, whose toInt fails, so it
    // counts as unbound just like one marked with 0.
    bool ok = false;
    const int n = control->property(kControlesGlobalesPropiedad).toInt(&ok);
    return ok ? n : 0;
}

// Only these kinds take part; a number set on another widget, such as a label, has no effect. A
// derived class passes through the cast to its base. A new kind needs an entry here and a branch
// in both controlesGlobalesMuestra and controlesGlobalesLee.
static bool controlesGlobalesEsControl(const QWidget *w)
{
    return qobject_cast<const QCheckBox *>(w) != nullptr || qobject_cast<const QComboBox *>(w) != nullptr ||
           qobject_cast<const VelaKeyLookup *>(w) != nullptr ||
           qobject_cast<const QLineEdit *>(w) != nullptr ||
           qobject_cast<const QPlainTextEdit *>(w) != nullptr ||
           qobject_cast<const QTextEdit *>(w) != nullptr ||
           qobject_cast<const QRadioButton *>(w) != nullptr ||
           qobject_cast<const VelaRadioGroup *>(w) != nullptr ||
           qobject_cast<const VelaTextBox *>(w) != nullptr;
}

// The bound controls of the form, depth first in the order of the widget tree.
static QList<QWidget *> controlesGlobalesDeForma(QWidget &forma)
{
    QList<QWidget *> controles;
    // The search goes down through all levels but does not include the form itself.
    const QList<QWidget *> todos = forma.findChildren<QWidget *>();
    for (QWidget *w : todos) {
        // Inner widgets, such as the line edit inside an editable combo box, carry no number of
        // their own and drop out here.
        if (numeroGlobalControl(w) != 0 && controlesGlobalesEsControl(w)) {
            controles.append(w);
        }
    }
    return controles;
}

static QString controlesGlobalesTextoMemo(const QWidget *w)
{
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        return p->toPlainText();
    }
    // The result of the cast is used unchecked, so the caller must have made sure that the widget
    // is one of the two text kinds.
    return qobject_cast<const QTextEdit *>(w)->toPlainText();
}

static void controlesGlobalesPonTextoMemo(QWidget *w, const QString &texto)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(texto);
    } else {
        // A rich text edit is filled and read as plain text, so formatting the user applies is not
        // kept in the setting.
        qobject_cast<QTextEdit *>(w)->setPlainText(texto);
    }
}

// How an edit or a memo shows a text, an integer or a float.
static QString controlesGlobalesComoTexto(const OleVariant &valor, TipoGlobal tipo)
{
    switch (tipo) {
    case TipoGlobal::tgTexto:
        return valor.toString();
    case TipoGlobal::tgNumero:
        return QString::number(valor.toInt());
    case TipoGlobal::tgFloat:
        return floatToStr(valor.toDouble());
    // Booleans and dates have no text form here; the callers test the type first, so that this
    // empty text does not replace what a control shows.
    default:
        return QString();
    }
}

// Converts what was typed into the type of the setting and puts it in p. For a boolean or a date
// it gives false and leaves p untouched.
static bool controlesGlobalesTomaTexto(const QString &texto, TipoGlobal tipo, VelaParam &p)
{
    switch (tipo) {
    case TipoGlobal::tgTexto:
        p.value = OleVariant(texto);
        return true;
    case TipoGlobal::tgNumero:
        p.value = OleVariant(textoAEntero(texto.trimmed()));
        return true;
    case TipoGlobal::tgFloat: {
        double valor = 0.0;
        // A text that does not read as a number, such as "abc", is stored as 0 and raises no
        // error.
        if (!tryStrToFloat(texto.trimmed(), valor)) {
            valor = 0.0;
        }
        p.value = OleVariant(valor);
        return true;
    }
    default:
        return false;
    }
}

// Shows one value in one control. The first cast that fits decides the branch, and a type the
// branch does not take is not tried on a later one, so a specific class has to be tested before
// its base: the key combo before QComboBox, the date, time and number edits before QLineEdit.
// Signals are not blocked, so handlers the form has connected to its controls run while it loads.
static void controlesGlobalesMuestra(QWidget *w, TipoGlobal tipo, const OleVariant &valor)
{
    const bool texto = tipo == TipoGlobal::tgTexto;
    const bool entero = tipo == TipoGlobal::tgNumero;
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        if (tipo == TipoGlobal::tgBooleano) {
            c->setChecked(valor.toBool());
        }
    } else if (auto *k = qobject_cast<VelaKeyCombo *>(w)) {
        if (texto) {
            k->setLlave(valor.toString());
        } else if (entero) {
            // The combo has two integer accessors, and esconderVacios picks between them.
            // controlesGlobalesLee makes the same test, so the value goes out the way it came in;
            // the property must not change between load and save.
            if (k->esconderVacios()) {
                k->setLlaveEntero(valor.toInt());
            } else {
                k->setValor(valor.toInt());
            }
        }
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        if (entero) {
            // The setting holds the position in the list, not the item's text: 2 selects the third
            // item. Reordering the items therefore changes the meaning of stored values.
            cb->setCurrentIndex(valor.toInt());
        }
    } else if (auto *l = qobject_cast<VelaKeyLookup *>(w)) {
        if (texto) {
            l->setLlave(valor.toString());
        } else if (entero) {
            l->setValor(valor.toInt());
        }
    } else if (auto *f = qobject_cast<VelaFecha *>(w)) {
        if (tipo == TipoGlobal::tgFecha) {
            f->setValue(valor.toDateTime());
        }
    } else if (auto *h = qobject_cast<VelaHora *>(w)) {
        if (texto) {
            h->setValue(valor.toString());
        }
    } else if (auto *n = qobject_cast<VelaNumero *>(w)) {
        if (entero || tipo == TipoGlobal::tgFloat) {
            n->setValue(valor.toDouble());
        } else if (texto) {
            // A number kept as a text: shown when the text reads as a number, else left alone.
            double numero = 0.0;
            if (tryStrToFloat(valor.toString().trimmed(), numero)) {
                n->setValue(numero);
            }
        }
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (texto || entero || tipo == TipoGlobal::tgFloat) {
            e->setText(controlesGlobalesComoTexto(valor, tipo));
        }
    } else if (qobject_cast<QPlainTextEdit *>(w) != nullptr || qobject_cast<QTextEdit *>(w) != nullptr) {
        if (texto || entero || tipo == TipoGlobal::tgFloat) {
            controlesGlobalesPonTextoMemo(w, controlesGlobalesComoTexto(valor, tipo));
        }
    } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
        if (tipo == TipoGlobal::tgBooleano) {
            r->setChecked(valor.toBool());
        }
    } else if (auto *g = qobject_cast<VelaRadioGroup *>(w)) {
        if (entero) {
            // As with the plain combo, the setting is a position, so the order of the options
            // matters.
            g->setItemIndex(valor.toInt());
        }
    } else if (auto *t = qobject_cast<VelaTextBox *>(w)) {
        if (texto || entero || tipo == TipoGlobal::tgFloat) {
            t->setValue(controlesGlobalesComoTexto(valor, tipo));
        }
    }
}

// The counterpart of controlesGlobalesMuestra, with the casts in the same order so that a control
// is read by the branch that filled it. Only the value of p is replaced; its name, the setting's
// number, stays.
static void controlesGlobalesLee(const QWidget *w, TipoGlobal tipo, VelaParam &p)
{
    const bool texto = tipo == TipoGlobal::tgTexto;
    const bool entero = tipo == TipoGlobal::tgNumero;
    if (const auto *c = qobject_cast<const QCheckBox *>(w)) {
        if (tipo == TipoGlobal::tgBooleano) {
            p.value = OleVariant(c->isChecked());
        }
    } else if (const auto *k = qobject_cast<const VelaKeyCombo *>(w)) {
        if (texto) {
            p.value = OleVariant(k->llave());
        } else if (entero) {
            p.value = OleVariant(k->esconderVacios() ? k->llaveEntero() : k->valor());
        }
    } else if (const auto *cb = qobject_cast<const QComboBox *>(w)) {
        if (entero) {
            // A combo with no choice gives -1, and that is the value put in the parameter.
            p.value = OleVariant(cb->currentIndex());
        }
    } else if (const auto *l = qobject_cast<const VelaKeyLookup *>(w)) {
        if (texto) {
            p.value = OleVariant(l->llave());
        } else if (entero) {
            p.value = OleVariant(l->valor());
        }
    } else if (const auto *f = qobject_cast<const VelaFecha *>(w)) {
        if (tipo == TipoGlobal::tgFecha) {
            p.value = OleVariant(f->value());
        }
    } else if (const auto *h = qobject_cast<const VelaHora *>(w)) {
        if (texto) {
            p.value = OleVariant(h->value());
        }
    } else if (const auto *n = qobject_cast<const VelaNumero *>(w)) {
        if (entero) {
            // The edit gives 64 bits and the setting takes 32, so the range is tested before
            // narrowing. 3000000000 is above 2147483647 and raises the error. descargaControles
            // then ends before it calls descargar, though parameters read earlier already hold
            // their new values.
            const qint64 v = n->valorEntero();
            if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
                throw Error(QStringLiteral("El valor %1 no cabe en el global número %2").arg(v).arg(p.name));
            }
            p.value = OleVariant(int(v));
        } else if (tipo == TipoGlobal::tgFloat) {
            p.value = OleVariant(n->value());
        } else if (texto) {
            p.value = OleVariant(floatToStr(n->value()));
        }
    } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        controlesGlobalesTomaTexto(e->text(), tipo, p);
    } else if (qobject_cast<const QPlainTextEdit *>(w) != nullptr ||
               qobject_cast<const QTextEdit *>(w) != nullptr) {
        controlesGlobalesTomaTexto(controlesGlobalesTextoMemo(w), tipo, p);
    } else if (const auto *r = qobject_cast<const QRadioButton *>(w)) {
        if (tipo == TipoGlobal::tgBooleano) {
            p.value = OleVariant(r->isChecked());
        }
    } else if (const auto *g = qobject_cast<const VelaRadioGroup *>(w)) {
        if (entero) {
            p.value = OleVariant(g->itemIndex());
        }
    } else if (const auto *t = qobject_cast<const VelaTextBox *>(w)) {
        controlesGlobalesTomaTexto(t->value(), tipo, p);
    }
}

static int controlesGlobalesNumero(const VelaParam &p)
{
    // Undoes the QString::number with which cargaControles names the parameters: "12" gives 12.
    return textoAEntero(p.name);
}

void cargaControles(const DmBaseGlobal &global, VelaParams &parametros, QWidget &forma)
{
    const QList<QWidget *> controles = controlesGlobalesDeForma(forma);
    // Filled apart from the caller's list, so parametros keeps its old content if reading a
    // setting throws.
    VelaParams nuevos;
    for (const QWidget *w : controles) {
        // Two controls marked with 12 share the one parameter "12". The type is not known yet; the
        // loop below sets it with the value.
        nuevos.findCreateParam(FieldType::Unknown, QString::number(numeroGlobalControl(w)));
    }
    // The loop counts on the add calls finding the parameter by its name and updating it in place;
    // a call that appended would make count grow on every pass.
    for (int i = 0; i < nuevos.count(); ++i) {
        const int numero = controlesGlobalesNumero(nuevos.at(i));
        // A copy, so the name does not depend on the list while the add call changes it.
        const QString nombre = nuevos.at(i).name;
        // The cases match the types that the show and read functions test for; any type not named
        // is read as a string.
        switch (getTipoGlobal(numero)) {
        case TipoGlobal::tgBooleano:
            nuevos.addBoolean(nombre, global.getGlobalBooleano(numero));
            break;
        case TipoGlobal::tgFloat:
            nuevos.addFloat(nombre, global.getGlobalReal(numero));
            break;
        case TipoGlobal::tgNumero:
            nuevos.addInteger(nombre, global.getGlobalInteger(numero));
            break;
        case TipoGlobal::tgFecha:
            nuevos.addDateTime(nombre, global.getGlobalDate(numero));
            break;
        default:
            nuevos.addString(nombre, global.getGlobalString(numero));
            break;
        }
    }
    // Every value was read before any control changes, so a failed read shows nothing new.
    parametros = nuevos;
    for (int i = 0; i < parametros.count(); ++i) {
        const int numero = controlesGlobalesNumero(parametros.at(i));
        // No break after a match: every control that carries the number gets the value.
        for (QWidget *w : controles) {
            if (numeroGlobalControl(w) == numero) {
                controlesGlobalesMuestra(w, getTipoGlobal(numero), parametros.at(i).value);
            }
        }
    }
}

// Goes by the parameters and not by the controls, so a control marked with a number that was not
// there at load has no parameter and is skipped. lActualizaDiccion is passed on to descargar
// unchanged.
void descargaControles(DmBaseGlobal &global, VelaParams &parametros, QWidget &forma, bool lActualizaDiccion)
{
    const QList<QWidget *> controles = controlesGlobalesDeForma(forma);
    for (int i = 0; i < parametros.count(); ++i) {
        const int numero = controlesGlobalesNumero(parametros.at(i));
        for (const QWidget *w : controles) {
            if (numeroGlobalControl(w) == numero) {
                // Passes the list's own element, so the value read lands in parametros, which the
                // caller sees afterwards.
                controlesGlobalesLee(w, getTipoGlobal(numero), parametros[i]);
            }
        }
    }
    // Runs once, after all controls have been read, so a value that fails to convert stops the
    // save before any setting is handed over.
    global.descargar(parametros, lActualizaDiccion);
}

} // namespace cardo
