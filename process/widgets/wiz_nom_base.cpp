/*
 * Adds a group with the active payroll period to the parameters page of a payroll wizard and
 * refuses to leave a page while no period type is set. The period is read from the client in the
 * wizard's context, which may be null; the boxes then stay blank and moves are blocked. The same
 * client data supplies the period title added to the parameter descriptions.
 */
#include "process/widgets/wiz_nom_base.h"

#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "ui/core/vela_text_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kWizNomGrupo = " Nómina Activa ";
static const char *const kWizNomTipoInvalido = "El tipo de nómina es invalido.";
static const char *const kWizNomPeriodo = "Periodo";

static VelaTextBox *wizNomCaja(const char *nombre, QWidget *padre)
{
    auto *caja = new VelaTextBox(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setFrameShape(QFrame::StyledPanel);
    caja->setMinimumHeight(20);
    return caja;
}

WizNomBase::WizNomBase(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBasico(contexto, parent)
{

    // The page may already have a layout from the base class. It is reused when it is a
    // QVBoxLayout; otherwise one is created and installed on the page.
    auto *cuerpo = qobject_cast<QVBoxLayout *>(paginaParametros()->layout());
    if (cuerpo == nullptr) {
        cuerpo = new QVBoxLayout(paginaParametros());
        cuerpo->setContentsMargins(16, 10, 16, 10);
    }
    m_grupoNomina = new QGroupBox(QString::fromUtf8(kWizNomGrupo), paginaParametros());
    m_grupoNomina->setObjectName(QStringLiteral("GBNominaActiva"));
    auto *rejilla = new QGridLayout(m_grupoNomina);
    m_tipoNomina = wizNomCaja("iTipoNomina", m_grupoNomina);
    m_numeroNomina = wizNomCaja("iNumeroNomina", m_grupoNomina);
    m_descripcion = wizNomCaja("sDescripcion", m_grupoNomina);
    m_mesNomina = wizNomCaja("iMesNomina", m_grupoNomina);
    m_statusNomina = wizNomCaja("sStatusNomina", m_grupoNomina);
    m_fechaInicial = wizNomCaja("FechaInicial", m_grupoNomina);
    m_fechaFinal = wizNomCaja("FechaFinal", m_grupoNomina);
    // Labels sit right-aligned in the column before their box, and the group box is their parent,
    // so it deletes them.
    const auto etiqueta = [this, rejilla](const char *texto, int renglon, int columna) {
        auto *label = new QLabel(QString::fromUtf8(texto), m_grupoNomina);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rejilla->addWidget(label, renglon, columna);
    };
    etiqueta("Tipo:", 0, 0);
    // Spans columns 1 to 3, so the type box is as wide as the number and description boxes of the
    // next row together.
    rejilla->addWidget(m_tipoNomina, 0, 1, 1, 3);
    etiqueta("Número:", 1, 0);
    rejilla->addWidget(m_numeroNomina, 1, 1);
    rejilla->addWidget(m_descripcion, 1, 2, 1, 2);
    etiqueta("Mes:", 2, 0);
    rejilla->addWidget(m_mesNomina, 2, 1);
    etiqueta("Status:", 2, 2);
    rejilla->addWidget(m_statusNomina, 2, 3);
    etiqueta("Del:", 3, 0);
    rejilla->addWidget(m_fechaInicial, 3, 1, 1, 3);
    etiqueta("Al:", 4, 0);
    rejilla->addWidget(m_fechaFinal, 4, 1, 1, 3);
    // Spare width is split 1 to 2 between columns 1 and 3, which leaves the label columns at their
    // natural size.
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 2);
    // Index 0 puts the group above whatever the layout already holds; the stretch added next takes
    // the spare height at the bottom.
    cuerpo->insertWidget(0, m_grupoNomina);
    cuerpo->addStretch(1);

    // Must come last, since it writes to all seven boxes created above.
    muestraPeriodo();
}

void WizNomBase::beforeMove(int &iNewPage, bool &canMove)
{
    // A missing client yields -1, so it takes the same path as a client without a period type: an
    // error dialog and canMove set to false. The base class check runs only after this one passes.
    const qint16 tipo = contexto().cliente != nullptr ? contexto().cliente->periodoTipo() : qint16(-1);
    if (tipo == -1) {
        dialogoError(windowTitle(), QString::fromUtf8(kWizNomTipoInvalido), 0);
        canMove = false;
        return;
    }
    wizardBeforeMove(iNewPage, canMove);
}

QString WizNomBase::textoMes(int mes)
{
    // Months count from 1 but the list from 0, so month 1 reads element 0 and month 12 element 11.
    // Values such as 0 or 13 give an empty string instead of a lookup.
    return mes >= 1 && mes <= 12 ? obtieneElemento(ListasFijas::lfMeses, mes - 1) : QString();
}

QString WizNomBase::tituloPeriodo(const QStringList &tiposNomina, int tipo, int numero, int year)
{
    // A negative type skips the lookup and leaves the name blank: type -1, number 5 and year 2024
    // give " # 5 de 2024".
    const QString texto = tipo < 0 ? QString() : valorDeListaPorCodigo(tiposNomina, tipo);
    return QStringLiteral("%1 # %2 de %3").arg(texto).arg(numero).arg(year);
}

void WizNomBase::muestraPeriodo()
{
    // Clearing comes before the client check, so the early return leaves blank boxes rather than
    // the values of an earlier period.
    for (VelaTextBox *caja : {m_tipoNomina, m_numeroNomina, m_descripcion, m_mesNomina, m_statusNomina,
                              m_fechaInicial, m_fechaFinal}) {
        caja->clear();
    }
    DmCliente *cliente = contexto().cliente;
    if (cliente == nullptr || cliente->periodoTipo() < 0) {
        return;
    }
    const DatosPeriodo periodo = cliente->getDatosPeriodoActivo();
    m_tipoNomina->setValue(valorDeListaPorCodigo(cliente->listaTipoPeriodo(), periodo.tipo));
    m_numeroNomina->setValue(QString::number(periodo.numero));
    m_descripcion->setValue(cliente->getPeriodoCampoDescripcion());
    // The session clamps the month to 1..12; the period's own month decides here, so a period
    // without a month or with month 13 shows no month name.
    const Field *mes = cliente->cdsPeriodo().isActive()
                           ? cliente->cdsPeriodo().findField(QStringLiteral("PE_MES"))
                           : nullptr;
    // An inactive or empty dataset, or one without the field, passes 0, for which textoMes returns
    // no name.
    m_mesNomina->setValue(
        textoMes(mes != nullptr && !cliente->cdsPeriodo().isEmpty() ? mes->asInteger() : 0));
    m_statusNomina->setValue(obtieneElemento(ListasFijas::lfStatusPeriodo, int(periodo.status)));
    const FormatSettings &fs = FormatSettings::current();
    // A day count of zero is treated as no date, and the box keeps the blank it got from the
    // clearing above. The end date follows the same rule on its own, so one can show without the
    // other.
    if (periodo.inicio.days() != 0) {
        m_fechaInicial->setValue(formatDateTime(fs.longDateFormat, periodo.inicio));
    }
    if (periodo.fin.days() != 0) {
        m_fechaFinal->setValue(formatDateTime(fs.longDateFormat, periodo.fin));
    }
}

void WizNomBase::ocultaPeriodo()
{
    // Hides the whole group with its labels and boxes; the boxes still exist, so muestraPeriodo
    // can go on filling them.
    m_grupoNomina->hide();
}

void WizNomBase::cargaParametros()
{
    // The base class loads its parameters first, and the period line is then added to the
    // descriptions. Without a client that line is left out.
    BaseCxWizardFiltro::cargaParametros();
    DmCliente *cliente = contexto().cliente;
    if (cliente != nullptr) {
        descripciones().addString(QString::fromLatin1(kWizNomPeriodo),
                                  tituloPeriodo(cliente->listaTipoNomina(), cliente->periodoTipo(),
                                                cliente->periodoNumero(), cliente->yearDefault()));
    }
}

} // namespace cardo
