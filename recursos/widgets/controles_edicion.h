#pragma once

#include <QString>

#include <type_traits>

class QFormLayout;
class QLabel;
class QWidget;

namespace cardo {

class DataSource;
class VelaDBKeyCombo;

// A control bound to a field of the data source, named after the field.
template <class Control> Control *creaControlCampo(const char *campo, QWidget *padre, DataSource *fuente)
{
    Control *c = nullptr;
    if constexpr (std::is_constructible_v<Control, QWidget *>) {
        c = new Control(padre);
    } else {
        c = new Control(QString(), padre);
    }
    c->setObjectName(QString::fromLatin1(campo));
    c->setDataSource(fuente);
    c->setDataField(QString::fromLatin1(campo));
    return c;
}

// A row of a form: the caption (its buddy the control, named after it with "lbl") and the control.
QLabel *agregaRenglon(QFormLayout *forma, const char *etiqueta, QWidget *control);

// The geographic (minimum-wage) zones "A", "B" and "C", each stored as its letter.
void listaZonasGeograficas(VelaDBKeyCombo *zona);

} // namespace cardo
