/*
 * Offers two ways to block attendance changes, by limit date or by payroll status, chosen with a
 * pair of radio buttons. Two combos stand for the same status setting, one per way, and whichever
 * way is active gives its combo the setting number while the other gets 0. The limit date itself
 * is not edited here: it is read through the data module and changed in a separate dialog.
 */
#include "settings/widgets/global_bloqueo.h"

#include "foundation/date_format.h"
#include "foundation/widgets/vela_dialogo.h"
#include "settings/dm_base_global.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_key_combo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cardo {

static const char *const kBloqueoErrorLeer = "Error Al Leer Valores Globales";

GlobalBloqueo::GlobalBloqueo(DmBaseGlobal &global, TieneDerecho tieneDerecho,
                             EditFechaLimite::Fuentes fuentes, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
    , m_fuentes(std::move(fuentes))
{
    setObjectName(QStringLiteral("GlobalBloqueo"));
    setWindowTitle(QStringLiteral("Bloqueo de Cambios de Asistencia"));
    setIndexDerechos(503);
    setHelpContext(65115);
    auto *r = new QGridLayout(areaCliente());
    // A plain radio button without a setting number. The choice is held by setting 187 on the
    // other button, and this one shows its opposite.
    m_rbFecha = new QRadioButton(QStringLiteral("Bloqueo por fecha límite"), areaCliente());
    m_rbFecha->setObjectName(QStringLiteral("rbBloqueoFecha"));
    r->addWidget(m_rbFecha, 0, 0, 1, 3);
    const auto etiqueta = [this, r](int fila, const QString &texto, QWidget *control) {
        auto *l = new QLabel(texto, areaCliente());
        l->setBuddy(control);
        r->addWidget(l, fila, 0, Qt::AlignRight);
        return l;
    };
    m_statusLimite = creaGlobal<VelaKeyCombo>(kGlobalStatusLimite, areaCliente());
    m_statusLimite->setObjectName(QStringLiteral("StatusLimite"));
    m_statusLimite->setListaFija(ListasFijas::lfStatusPeriodo);
    m_etiquetaStatus = etiqueta(1, QStringLiteral("&Status límite para ajustar asistencia:"), m_statusLimite);
    r->addWidget(m_statusLimite, 1, 1, 1, 2);
    m_tipoNomina = creaGlobal<VelaKeyCombo>(181, areaCliente());
    m_tipoNomina->setObjectName(QStringLiteral("TipoNomina"));
    m_tipoNomina->setEsconderVacios(true);
    m_etiquetaTipo = etiqueta(2, QStringLiteral("&Tipo de nómina para modificar tarjetas:"), m_tipoNomina);
    r->addWidget(m_tipoNomina, 2, 1, 1, 2);
    m_fechaLimite = new VelaTextBox(areaCliente());
    m_fechaLimite->setObjectName(QStringLiteral("FechaLimite"));
    m_fechaLimite->setMinimumWidth(120);
    m_etiquetaFecha = etiqueta(3, QStringLiteral("Fecha límite de cambios a tarjetas:"), m_fechaLimite);
    r->addWidget(m_fechaLimite, 3, 1);
    m_editarFecha = new QPushButton(QStringLiteral("..."), areaCliente());
    m_editarFecha->setObjectName(QStringLiteral("bbEditarFecha"));
    m_editarFecha->setToolTip(QStringLiteral("Editar Fecha Límite de Cambios a Tarjetas"));
    m_editarFecha->setFixedWidth(28);
    r->addWidget(m_editarFecha, 3, 2, Qt::AlignLeft);
    m_rbStatus = creaGlobal<QRadioButton>(187, areaCliente());
    m_rbStatus->setObjectName(QStringLiteral("rbBloqueoStatus"));
    m_rbStatus->setText(QStringLiteral("Bloqueo por status de la nómina"));
    r->addWidget(m_rbStatus, 4, 0, 1, 3);
    // Bound to the same number as m_statusLimite. The two block methods below move that number, so
    // that only the combo in use carries it.
    m_statusLimite2 = creaGlobal<VelaKeyCombo>(kGlobalStatusLimite, areaCliente());
    m_statusLimite2->setObjectName(QStringLiteral("StatusLimite2"));
    m_statusLimite2->setListaFija(ListasFijas::lfStatusPeriodo);
    m_etiquetaStatus2 =
        etiqueta(5, QStringLiteral("&Status límite para ajustar asistencia:"), m_statusLimite2);
    r->addWidget(m_statusLimite2, 5, 1, 1, 2);
    r->setColumnStretch(2, 1);
    r->setRowStretch(6, 1);

    connect(m_rbFecha, &QRadioButton::clicked, this, [this] {
        // Both methods are called on each click: one enables its side and takes the setting
        // number, the other only disables its own side. Their setChecked calls do not emit
        // clicked, so the handlers do not trigger each other.
        bloqueoPorFecha(m_rbFecha->isChecked());
        bloqueoPorStatus(!m_rbFecha->isChecked());
    });
    connect(m_rbStatus, &QRadioButton::clicked, this, [this] {
        bloqueoPorStatus(m_rbStatus->isChecked());
        bloqueoPorFecha(!m_rbStatus->isChecked());
    });
    connect(m_editarFecha, &QPushButton::clicked, this, [this] { editarFecha(); });
}

void GlobalBloqueo::formShow()
{
    // The period types are known once the session has loaded them.
    m_tipoNomina->setListaFija(ListasFijas::lfTipoPeriodo);
    BaseGlobal::formShow();
    // Everything starts enabled, whatever state the base left; the two calls at the end then
    // disable the side not in use. The radio buttons are not disabled there, so the user can still
    // switch.
    for (QWidget *w : std::initializer_list<QWidget *>{m_rbFecha, m_rbStatus, m_statusLimite, m_tipoNomina,
                                                       m_statusLimite2, m_editarFecha}) {
        w->setEnabled(true);
    }
    refrescaFechaLimite();
    // Read once, before the block methods change the buttons. With 187 unchecked, the date side
    // becomes active.
    const bool porStatus = m_rbStatus->isChecked();
    bloqueoPorStatus(porStatus);
    bloqueoPorFecha(!porStatus);
}

void GlobalBloqueo::bloqueoPorFecha(bool b)
{
    m_rbFecha->setChecked(b);
    for (QWidget *w : std::initializer_list<QWidget *>{m_statusLimite, m_etiquetaStatus, m_tipoNomina,
                                                       m_etiquetaTipo, m_etiquetaFecha, m_editarFecha}) {
        w->setEnabled(b);
    }
    // The number moves only when this way is switched on. When it is switched off, the call for
    // the other way makes the move, so the order of the two calls does not matter for the numbers.
    if (b) {
        setNumeroGlobal(m_statusLimite, kGlobalStatusLimite);
        setNumeroGlobal(m_statusLimite2, 0);
    }
}

void GlobalBloqueo::bloqueoPorStatus(bool b)
{
    m_rbStatus->setChecked(b);
    m_statusLimite2->setEnabled(b);
    m_etiquetaStatus2->setEnabled(b);
    if (b) {
        // Mirror of bloqueoPorFecha: the second combo takes the status setting and the first is
        // given 0.
        setNumeroGlobal(m_statusLimite2, kGlobalStatusLimite);
        setNumeroGlobal(m_statusLimite, 0);
    }
}

void GlobalBloqueo::refrescaFechaLimite()
{
    try {
        // The connection is made before the date is asked for. An empty date shows as blank, and
        // on failure the text already displayed stays.
        dmGlobal().conectar();
        const DateTime fecha = dmGlobal().getGlobalDate(182);
        m_fechaLimite->setValue(fecha.isEmpty() ? QString() : dateToStr(fecha));
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBloqueoErrorLeer), error, 0);
    }
}

void GlobalBloqueo::editarFecha()
{
    // The dialog receives its own copy of the callbacks, so m_fuentes stays usable the next time
    // the button is pressed.
    EditFechaLimite dialogo(m_fuentes, this);
    // The dialog has already stored the date when it returns mrOk, independently of whether this
    // form is later accepted or cancelled. The date is therefore read again, and the optional
    // callback runs after the new value has been requested.
    if (ejecutaModal(dialogo) == mrOk) {
        refrescaFechaLimite();
        if (m_alCambiarFecha) {
            m_alCambiarFecha();
        }
    }
}

} // namespace cardo
