/*
 * Edits one number, the budget of the row current in cdsConteo, which the caller must have
 * positioned before opening the dialog. showEvent loads the row into the controls and accept
 * writes it back, so one instance can serve many rows.
 */
#include "organizacion/widgets/edit_presup.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "organizacion/dm_conteo.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace cardo {

namespace {

const QString kEpCaption = QStringLiteral("Editar Presupuesto");
const QString kEpNegativo = QStringLiteral("Presupuesto debe Ser Igual o Mayor a Cero");

} // namespace

EditPresup::EditPresup(DmConteo &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditPresup"));
    setWindowTitle(kEpCaption);
    setContextoAyuda(this, kAyuda);
    auto *forma = new QFormLayout(areaCliente());
    m_criterios = new QLabel(areaCliente());
    m_criterios->setObjectName(QStringLiteral("criterios"));
    m_real = new QLabel(areaCliente());
    m_real->setObjectName(QStringLiteral("real"));
    m_presupuesto = new QSpinBox(areaCliente());
    m_presupuesto->setObjectName(QStringLiteral("CT_CUANTOS"));
    // Negative numbers can be typed so that they are refused with the message.
    m_presupuesto->setRange(-999999, 999999);
    forma->addRow(m_criterios);
    forma->addRow(QStringLiteral("Real:"), m_real);
    forma->addRow(QStringLiteral("&Presupuesto:"), m_presupuesto);
    resize(360, 150);
}

// Loads on every show, not in the constructor, because the dialog is reused and the current row
// differs from one opening to the next.
void EditPresup::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    ClientDataSet &ds = m_dm.cdsConteo();
    QStringList codigos;
    for (int i = 0; i < m_dm.numNiveles(); ++i) {
        // The description field is optional: with it a line reads "Puesto: 10 = Cajero", without
        // it, or when it is blank, "Puesto: 10".
        const QString elemento = ds.findField(QStringLiteral("TB_ELEMENT%1").arg(i + 1)) != nullptr
                                     ? ds.field(QStringLiteral("TB_ELEMENT%1").arg(i + 1)).asString()
                                     : QString();
        codigos << m_dm.getDescripConteoNiveles(i) + QStringLiteral(": ") + ds.fieldAt(i).asString() +
                       (elemento.isEmpty() ? QString() : QStringLiteral(" = ") + elemento);
    }
    m_criterios->setText(codigos.join(QLatin1Char('\n')));
    m_real->setText(ds.field(QStringLiteral("CT_REAL")).displayText());
    const Field &cuantos = ds.field(QStringLiteral("CT_CUANTOS"));
    // A row without a budget yet starts at zero, and is saved as zero if accepted untouched.
    m_presupuesto->setValue(cuantos.isNull() ? 0 : cuantos.asInteger());
    m_presupuesto->selectAll();
    m_presupuesto->setFocus();
}

void EditPresup::accept()
{
    // Zero is allowed; only a negative value is refused, before the dataset is touched.
    if (m_presupuesto->value() < 0) {
        dialogoError(kEpCaption, kEpNegativo, 0);
        m_presupuesto->setFocus();
        return;
    }
    ClientDataSet &ds = m_dm.cdsConteo();
    const bool hecho = atrapaError(kEpCaption, [&] {
        // The dataset may already be in edit mode, and then that edit is continued.
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QStringLiteral("CT_CUANTOS")).setAsInteger(m_presupuesto->value());
        ds.post();
    });
    // A failed post would leave the row in edit mode, so the edit is cancelled. The dialog stays
    // open with the typed number still in its box.
    if (!hecho) {
        if (ds.isEditing()) {
            ds.cancel();
        }
        return;
    }
    VelaDlgModal::accept();
}

} // namespace cardo
