/*
 * Shows one fixed perception in a modal dialog whose boxes cannot be edited. The constructor
 * builds the controls once, and muestra() fills them from a perception passed in by the caller, so
 * it can be called again for another one without rebuilding anything.
 */
#include "recursos/widgets/datos_per.h"

#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "ui/data/vela_key_combo.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace cardo {

namespace {

const char *const kDatosPerCaption = "Percepciones Fijas";
const char *const kDatosPerOk = "  &OK";
const char *const kDatosPerOkHint = "Aceptar y Escribir Datos";
const char *const kDatosPerFormato = "#,0.00;-#,0.00";

} // namespace

DatosPer::DatosPer(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("DatosPer"));
    setWindowTitle(QString::fromUtf8(kDatosPerCaption));
    auto *forma = new QFormLayout(areaCliente());
    const auto caja = [this](const char *nombre) {
        auto *e = new QLineEdit(areaCliente());
        e->setObjectName(QString::fromLatin1(nombre));
        e->setReadOnly(true);
        return e;
    };
    m_percepcion = caja("Percepcion");
    m_monto = caja("Monto");
    m_monto->setAlignment(Qt::AlignRight);
    m_gravado = caja("Gravado");
    m_gravado->setAlignment(Qt::AlignRight);
    m_criterio = new VelaKeyCombo(areaCliente());
    m_criterio->setObjectName(QStringLiteral("Criterio"));
    m_criterio->setListaFija(ListasFijas::lfIMSSOtrasPer);
    // A combo has no read-only mode like that of the line edits, so it is disabled to keep the
    // criterion from being changed.
    m_criterio->setEnabled(false);
    forma->addRow(QString::fromUtf8("Percepción:"), m_percepcion);
    forma->addRow(QStringLiteral("Monto:"), m_monto);
    forma->addRow(QStringLiteral("Gravado:"), m_gravado);
    forma->addRow(QStringLiteral("Criterio:"), m_criterio);
    ok()->setText(QString::fromUtf8(kDatosPerOk));
    ok()->setToolTip(QString::fromUtf8(kDatosPerOkHint));
    cancelar()->setVisible(false);
    resize(380, 170);
}

void DatosPer::muestra(const QString &texto, const OtrasPer &percepcion)
{
    const QString formato = QString::fromLatin1(kDatosPerFormato);
    m_percepcion->setText(texto);
    m_monto->setText(formatFloat(formato, percepcion.monto.toDouble()));
    m_gravado->setText(formatFloat(formato, percepcion.gravado.toDouble()));
    // The criterion travels as the number of its enumerated value, which has to match a key of the
    // fixed list loaded in the constructor.
    m_criterio->setValor(int(percepcion.imss));
}

void DatosPer::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Asked for after the base class has handled the event, so this is the later of the two focus
    // requests.
    m_monto->setFocus(Qt::OtherFocusReason);
}

} // namespace cardo
