/*
 * Gives the control tests a live window and synthetic input, so that bound widgets go through real
 * focus and key handling. Window building, focus moves and typing end by draining the event queue,
 * which lets a test check the outcome on its next line. The employee rows are built apart from the
 * window, straight into a data set the caller owns.
 */
#include "ui_data_test_support.h"

#include "foundation/field.h"
#include "test_support/teclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace cardo {

// Takes over the control: it becomes a child of the member window and is deleted with it, so
// callers create it with new and must not delete it.
UiDataVentana::UiDataVentana(QWidget *control)
{
    m_ventana.setObjectName(QStringLiteral("VentanaDatos"));
    auto *layout = new QVBoxLayout(&m_ventana);
    control->setParent(&m_ventana);
    layout->addWidget(control);
    m_siguiente = new QLineEdit(&m_ventana);
    m_siguiente->setObjectName(QStringLiteral("Siguiente"));
    layout->addWidget(m_siguiente);
    m_ventana.show();
    QApplication::setActiveWindow(&m_ventana);
    uiDataProcesa();
    // Focus is put on the neighbour only once the window is active and its events have run, so a
    // later enfoca() on the control is a real focus entry.
    m_siguiente->setFocus(Qt::OtherFocusReason);
    uiDataProcesa();
}

UiDataVentana::~UiDataVentana()
{
    // Takes the focus off the control while it and its data set still exist, so that whatever it
    // does on losing focus runs before the window is torn down.
    m_siguiente->setFocus(Qt::OtherFocusReason);
    uiDataProcesa();
}

void UiDataVentana::enfoca(QWidget *widget)
{
    widget->setFocus(Qt::TabFocusReason);
    uiDataProcesa();
}

void uiDataProcesa()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void uiDataEscribe(QWidget *widget, const QString &texto)
{
    testing::escribeTexto(widget, texto);
    uiDataProcesa();
}

void uiDataTecla(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QString texto;
    // Return and Enter carry a carriage return as text, as a keyboard sends them; other keys sent
    // through here have empty text and act by key code alone.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        texto = QStringLiteral("\r");
    }
    QKeyEvent press(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(widget, &release);
    uiDataProcesa();
}

void uiDataLlenaEmpleados(ClientDataSet &ds, const QStringList &filas)
{
    ds.close();
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 30});
    ds.addFieldDef({QStringLiteral("CB_FEC_ING"), FieldType::Date});
    ds.addFieldDef({QStringLiteral("CB_SALARIO"), FieldType::Float});
    ds.addFieldDef({QStringLiteral("CB_CHECA"), FieldType::String, 4});
    ds.addFieldDef({QStringLiteral("CB_ACTIVO"), FieldType::Boolean});
    ds.createDataSet();
    for (const QString &fila : filas) {
        // Empty parts are kept by split, so positions stay fixed: "2|Gómez Eva||-20.25||S" gives
        // six parts with 2 and 4 empty, and those two fields are never assigned.
        const QStringList p = fila.split(QLatin1Char('|'));
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(p.at(0).toInt());
        ds.field(QStringLiteral("PRETTYNAME")).setAsString(p.at(1));
        if (!p.at(2).isEmpty()) {
            ds.field(QStringLiteral("CB_FEC_ING"))
                .setAsDateTime(DateTime::fromQDate(QDate::fromString(p.at(2), Qt::ISODate)));
        }
        if (!p.at(3).isEmpty()) {
            ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(p.at(3).toDouble());
        }
        if (!p.at(4).isEmpty()) {
            ds.field(QStringLiteral("CB_CHECA")).setAsString(p.at(4));
        }
        ds.field(QStringLiteral("CB_ACTIVO")).setAsBoolean(p.at(5) == QLatin1String("S"));
        ds.post();
    }
    // Folds the inserted rows into the base data, so a test starts with no pending changes.
    ds.mergeChangeLog();
    ds.first();
}

} // namespace cardo
