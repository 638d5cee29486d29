/*
 * Lets the user pick a default printer and stores its position in the client registry. The entry
 * point reads the stored position, opens the modal dialog over the installed printers with the
 * idle suspension stopped, restarts the suspension if it was on, and then writes the choice back.
 * Without a registry the dialog still opens, at position 1, and nothing is stored.
 */
#include "shell/escoge_impresora.h"

#include "reportes/widgets/impresion_reporte.h"
#include "session/vela_client_registry.h"
#include "shell/cardo_shell.h"
#include "shell/suspension_inactividad.h"
#include "ui/core/modal_script.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

EscogeImpresora::EscogeImpresora(const QStringList &impresoras, int indice, QWidget *parent)
    : VelaDlgModal(parent)
    , m_lista(new QComboBox(areaCliente()))
    , m_aviso(new QLabel(areaCliente()))
{
    setObjectName(QStringLiteral("EscogeImpresora"));
    setWindowTitle(QStringLiteral("Impresora"));
    auto *layout = new QVBoxLayout(areaCliente());
    auto *forma = new QFormLayout;
    m_lista->setObjectName(QStringLiteral("Impresoras"));
    m_lista->addItems(impresoras);
    m_lista->setMinimumWidth(320);
    forma->addRow(QStringLiteral("&Impresora:"), m_lista);
    layout->addLayout(forma);
    m_aviso->setWordWrap(true);
    layout->addWidget(m_aviso);
    if (impresoras.isEmpty()) {
        m_lista->setEnabled(false);
        m_aviso->setText(QStringLiteral("No hay impresoras instaladas en este equipo; "
                                        "los reportes se imprimen a un archivo PDF."));
    } else {
        // A position outside the list falls back to the first printer: with one printer installed,
        // a stored 1 is not below the size 1, so 0 is chosen.
        m_lista->setCurrentIndex(indice >= 0 && indice < impresoras.size() ? indice : 0);
        m_aviso->hide();
    }
}

int EscogeImpresora::indice() const
{
    return m_lista->count() > 0 ? m_lista->currentIndex() : -1;
}

void configuraImpresora(CardoShell &shell)
{
    VelaClientRegistry *registro = clientRegistry();
    int guardado = registro != nullptr ? registro->impresoraDefault() : 1;
    if (guardado == -1) {
        guardado = 1;
    }
    EscogeImpresora dialogo(impresorasInstaladas(), guardado, &shell);
    SuspensionInactividad &suspension = shell.suspension();
    // Read before detiene(), so that the same state and seconds can be put back afterwards.
    const bool encendida = suspension.encendido();
    const int segundos = suspension.segundos();
    suspension.detiene();
    const ModalResult resultado = ejecutaModal(dialogo);
    if (encendida) {
        suspension.activa(segundos);
    }
    // With no printers indice() gives -1, so even an OK leaves the stored position as it was.
    if (resultado == mrOk && dialogo.indice() >= 0 && registro != nullptr) {
        registro->setImpresoraDefault(dialogo.indice());
    }
}

} // namespace cardo
