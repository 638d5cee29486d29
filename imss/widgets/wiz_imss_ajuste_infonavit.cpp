/*
 * Drives the INFONAVIT retention adjustment from the user's side: a parameters page, a grid to
 * check the credits found, and the start of the process. Session values and the process itself
 * arrive through ContextoAjusteInfonavit, whose data fills the controls on show and whose
 * functions fill the list and launch the work. cargaParametros turns the controls into parameters,
 * cargaListaVerificacion hands them to getLista, and verificar shows the resulting list in
 * ImssAjusteInfonavitGridSelect. ejecutarWizard passes the parameters on together with the flag
 * that tells whether the list was verified.
 */
#include "imss/widgets/wiz_imss_ajuste_infonavit.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "imss/widgets/wiz_imss.h"
#include "process/widgets/muestra_grid_select.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

namespace cardo {

namespace {

// One row per visible grid column. The position in the table is also the position on screen, so
// reordering the rows reorders the grid.
struct ColumnaAjusteInfonavit
{
    const char *campo;
    // Read with fromUtf8 because the titles carry accents, while campo is plain ASCII and is
    // compared without regard to case.
    const char *titulo;
    bool dinero;
};

// The grid's columns, in order.
constexpr ColumnaAjusteInfonavit kColumnasAjusteInfonavit[] = {
    {"CB_CODIGO", "Empleado", false},
    {"PRETTYNAME", "Nombre Completo", false},
    {"CB_INFCRED", "# Crédito", false},
    {"K_AMORTIZA", "Amortización", true},
    {"K_ACUMULA", "Retención", true},
    {"K_OTROS_AJUSTES", "Otros Ajustes", true},
    {"K_MONTO_AJUSTE", "Monto de Ajuste", true},
    {"K_SALDO", "Saldo", true},
    {"LE_DIAS_BM", "Días Cotizados", false},
    {"LE_PROV", "Prov. Vaca.", true},
};

} // namespace

ImssAjusteInfonavitGridSelect::ImssAjusteInfonavitGridSelect(QWidget *parent)
    : BaseGridSelect(parent)
{
    setObjectName(QStringLiteral("ImssAjusteInfonavitGridSelect"));
    setWindowTitle(QString::fromUtf8("Seleccione los créditos deseados"));
}

// Labels and formats are set on the fields before the base handler runs, and the column width
// after it, so the minimum applies to whatever width the base leaves. Without a dataset the
// labelling is skipped.
void ImssAjusteInfonavitGridSelect::showEvent(QShowEvent *event)
{
    if (ClientDataSet *ds = dataset()) {
        for (const ColumnaAjusteInfonavit &c : kColumnasAjusteInfonavit) {
            if (Field *campo = ds->findField(QLatin1String(c.campo))) {
                campo->setDisplayLabel(QString::fromUtf8(c.titulo));
                if (c.dinero) {
                    campo->setDisplayFormat(QStringLiteral("#,0.00"));
                }
            }
        }
        // The vacation provision also under its longer name, when the list carries it.
        if (Field *provision = ds->findField(QStringLiteral("LE_PROVISION"))) {
            provision->setDisplayFormat(QStringLiteral("#,0.00"));
        }
    }
    // Only the columns of the table, in its order.
    QHeaderView *cabecera = grid()->horizontalHeader();
    // Every column is hidden first and only those matched below are shown again, so a field that
    // is in the list but not in the table stays out of sight.
    const int columnas = grid()->model()->columnCount();
    for (int c = 0; c < columnas; ++c) {
        grid()->setColumnHidden(c, true);
    }
    // The next free visual position. It advances only on a match, so a table column that the list
    // lacks leaves no gap.
    int destino = 0;
    for (const ColumnaAjusteInfonavit &col : kColumnasAjusteInfonavit) {
        for (int c = 0; c < columnas; ++c) {
            const Field *campo = grid()->tableModel()->fieldAt(c);
            if (campo != nullptr &&
                campo->fieldName().compare(QLatin1String(col.campo), Qt::CaseInsensitive) == 0) {
                grid()->setColumnHidden(c, false);
                // moveSection takes visual positions while c is a logical one, and each move
                // shifts the others, so the visual index is asked for anew every time. With
                // K_SALDO at 0 and CB_CODIGO at 1, CB_CODIGO moves from 1 to 0; K_SALDO then sits
                // at 1 and is moved from there.
                cabecera->moveSection(cabecera->visualIndex(c), destino++);
            }
        }
    }
    BaseGridSelect::showEvent(event);
    for (int c = 0; c < columnas; ++c) {
        const Field *campo = grid()->tableModel()->fieldAt(c);
        if (campo != nullptr &&
            campo->fieldName().compare(QLatin1String("CB_CODIGO"), Qt::CaseInsensitive) == 0) {
            // Sets a minimum only: a width of 40 becomes 75, one of 120 stays.
            grid()->setColumnWidth(c, std::max(75, grid()->columnWidth(c)));
        }
    }
}

// The context is moved into the wizard, but its lista is a bare pointer, so the dataset has to
// outlive the dialog.
WizImssAjusteInfonavit::WizImssAjusteInfonavit(ContextoAjusteInfonavit contexto, QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_contexto(std::move(contexto))
{
    setWindowTitle(QString::fromUtf8("Ajuste de Retención INFONAVIT"));
    setEncabezado(paginaParametros(), QString::fromUtf8("Ajuste de Retención INFONAVIT"),
                  QString::fromUtf8("Indique el bimestre y la tolerancia con que se comparan las "
                                    "amortizaciones con las retenciones."));

    auto *grupo = new QGroupBox(paginaParametros());
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(8, 4, 476, 206);

    m_noTipoPrestamo = new VelaTextBox(grupo);
    m_noTipoPrestamo->setObjectName(QStringLiteral("NoTipoPrestamo"));
    m_noTipoPrestamo->setGeometry(204, 14, 50, 22);
    wizImssEtiqueta(QString::fromUtf8("Tipo de préstamo para Ajuste:"), m_noTipoPrestamo, grupo, 4, 14, 196);
    m_tipoPrestamo = new VelaTextBox(grupo);
    m_tipoPrestamo->setObjectName(QStringLiteral("TipoPrestamo"));
    m_tipoPrestamo->setGeometry(258, 14, 210, 22);

    m_year = new VelaNumero(grupo);
    m_year->setObjectName(QStringLiteral("YearDefaultAct"));
    m_year->setMascaraNumerica(MascaraNumerica::mnDias);
    m_year->setGeometry(204, 42, 70, 22);
    wizImssEtiqueta(QString::fromUtf8("Año:"), m_year, grupo, 4, 42, 196);

    m_bimestre = new VelaKeyCombo(grupo);
    m_bimestre->setObjectName(QStringLiteral("BimestreDefault"));
    // Goes with the values 1 to 6 that bimestreDeMes yields and showEvent hands to setValor.
    m_bimestre->setOffset(1);
    m_bimestre->setListaFija(ListasFijas::lfBimestres);
    m_bimestre->setGeometry(204, 70, 180, 22);
    wizImssEtiqueta(QStringLiteral("Bimestre:"), m_bimestre, grupo, 4, 70, 196);

    auto *anterior = new QGroupBox(QString::fromUtf8("En caso de Existir Ajuste a&nterior"), grupo);
    anterior->setObjectName(QStringLiteral("RGAnterior"));
    anterior->setGeometry(74, 100, 310, 52);
    // Radio buttons with the same parent exclude each other, so cargaParametros reads only this
    // one: checked means replace, unchecked means keep the earlier adjustment.
    m_reemplazar = new QRadioButton(QStringLiteral("Reemplazar"), anterior);
    m_reemplazar->setObjectName(QStringLiteral("RGAnteriorReemplazar"));
    m_reemplazar->setGeometry(16, 22, 130, 22);
    m_dejarAnterior = new QRadioButton(QStringLiteral("Dejar Anterior"), anterior);
    m_dejarAnterior->setObjectName(QStringLiteral("RGAnteriorDejar"));
    m_dejarAnterior->setGeometry(164, 22, 130, 22);
    m_reemplazar->setChecked(true);

    m_tolerancia = new VelaNumero(grupo);
    m_tolerancia->setObjectName(QStringLiteral("Tolerancia"));
    m_tolerancia->setMascaraNumerica(MascaraNumerica::mnHoras);
    m_tolerancia->setGeometry(204, 164, 80, 22);
    wizImssEtiqueta(QStringLiteral("Tolerancia:"), m_tolerancia, grupo, 4, 164, 196);

    setParametrosControl(m_year);
    wizard().setBeforeMove([this](int &iNewPage, bool &canMove) { wizardBeforeMove(iNewPage, canMove); });
}

// Integer division pairs the months: 1 and 2 give 1, 7 gives 6 / 2 + 1 = 4, 12 gives 11 / 2 + 1 =
// 6. Months out of range are clamped first, so 0 gives 1 and 13 gives 6.
int WizImssAjusteInfonavit::bimestreDeMes(int mes)
{
    return (qBound(1, mes, 12) - 1) / 2 + 1;
}

// The defaults are put back on each show, so values typed before the dialog was hidden are
// replaced by those of the context and a tolerance of 1.
void WizImssAjusteInfonavit::showEvent(QShowEvent *event)
{
    BaseCxWizardFiltro::showEvent(event);
    m_noTipoPrestamo->setValue(m_contexto.tipoPrestamo.trimmed());
    m_tipoPrestamo->setValue(m_contexto.descripcionPrestamo);
    m_year->setValue(m_contexto.year);
    m_bimestre->setValor(bimestreDeMes(m_contexto.mesImss));
    m_tolerancia->setValue(1);
    advertencia()->setText(
        QString::fromUtf8("Al aplicar el proceso se depositarán las diferencias en contra o "
                          "a favor en un concepto de préstamo para que se puedan pagar o "
                          "cobrar al empleado posteriormente."));
}

void WizImssAjusteInfonavit::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    Q_UNUSED(iNewPage);
    // Only a forward move off the parameters page is checked; going back stays possible without a
    // loan type, and a move already refused stays refused.
    if (canMove && wizard().adelante() && wizardControl()->currentWidget() == paginaParametros() &&
        m_noTipoPrestamo->value().trimmed().isEmpty()) {
        canMove =
            errorEnControl(QString::fromUtf8("Debe especificarse un tipo de Préstamo para Ajuste"), m_year);
    }
}

// The base adds its own parameters first. The loan type goes only into the descriptions, not into
// the parameters, so the process does not learn it from this list.
void WizImssAjusteInfonavit::cargaParametros()
{
    BaseCxWizardFiltro::cargaParametros();
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), int(m_year->valorEntero()));
    p.addInteger(QStringLiteral("Bimestre"), m_bimestre->valor());
    p.addBoolean(QStringLiteral("AjusAnt"), m_reemplazar->isChecked());
    p.addFloat(QStringLiteral("Tolerancia"), m_tolerancia->value());
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Tipo préstamo para Ajuste"),
                m_noTipoPrestamo->value() + QStringLiteral(": ") + m_tipoPrestamo->value());
    d.addInteger(QString::fromUtf8("Año"), int(m_year->valorEntero()));
    d.addString(QStringLiteral("Bimestre"), m_bimestre->currentText());
    d.addBoolean(QStringLiteral("Reemplazar Ajuste anterior"), m_reemplazar->isChecked());
    d.addString(QStringLiteral("Tolerancia"), m_tolerancia->valorAsText());
}

// Both the function and the list are required here, since getLista fills what verificar shows
// later; a missing one ends in an Error instead of an empty grid.
void WizImssAjusteInfonavit::cargaListaVerificacion()
{
    if (!m_contexto.getLista || m_contexto.lista == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    m_contexto.getLista(parameterList());
}

bool WizImssAjusteInfonavit::verificar()
{
    if (m_contexto.lista == nullptr) {
        return false;
    }
    // The grid is handed over as a factory, so it is built by muestraGridSelect and not
    // beforehand.
    return muestraGridSelect(
        *m_contexto.lista, [] { return std::make_unique<ImssAjusteInfonavitGridSelect>(); }, true);
}

// A list that is absent or not yet opened counts as 0 rows, so the count can be asked for before
// the list is loaded.
int WizImssAjusteInfonavit::renglonesVerificados() const
{
    const ClientDataSet *ds = m_contexto.lista;
    return ds != nullptr && ds->isActive() ? ds->recordCount() : 0;
}

bool WizImssAjusteInfonavit::ejecutarWizard()
{
    // An empty function gives false, the same answer as a process that did not start.
    return m_contexto.arranca && m_contexto.arranca(parameterList(), verificacion());
}

} // namespace cardo
