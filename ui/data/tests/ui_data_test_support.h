#pragma once

#include "foundation/client_data_set.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace cardo {

// A shown, active window holding the control under test and a plain edit named "Siguiente" that
// starts with the focus, so that Tab can take the focus away from the control.
class UiDataVentana final
{
public:
    explicit UiDataVentana(QWidget *control);
    ~UiDataVentana();
    QLineEdit *siguiente() const { return m_siguiente; }
    void enfoca(QWidget *widget);

private:
    QWidget m_ventana;
    QLineEdit *m_siguiente;
};

void uiDataProcesa();
// Types the text as key events carrying it (accented letters included).
void uiDataEscribe(QWidget *widget, const QString &texto);
void uiDataTecla(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// A data set of employees: CB_CODIGO (integer), PRETTYNAME (string 30), CB_FEC_ING (date),
// CB_SALARIO (float), CB_CHECA (string 4), CB_ACTIVO (boolean), filled with the rows given as
// "codigo|nombre|yyyy-mm-dd|salario|hora|S/N".
void uiDataLlenaEmpleados(ClientDataSet &ds, const QStringList &filas);

} // namespace cardo
