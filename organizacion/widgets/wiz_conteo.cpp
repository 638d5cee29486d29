/*
 * Builds the budget wizard's two working pages and turns what was entered into budget rows. The
 * caller first sets the level, which decides which lookups are shown, fixed or open to choice, and
 * fills the tick list of the last criterion. Showing the wizard skips the first page when it has
 * nothing to ask, and a hook on forward moves refuses blank keys and an empty selection. On
 * execution the keys and the ticked codes go together to the data module. A level of 0 after it is
 * set means there was nothing to add, so the caller must check it before showing the wizard.
 */
#include "organizacion/widgets/wiz_conteo.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "organizacion/dm_conteo.h"
#include "process/widgets/vela_cx_wizard.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kWcCaption = QStringLiteral("Agregar Presupuestos");
// The first refusal is for the level being chosen in a lookup, the second for the tick list of the
// last criterion.
const QString kWcSinOtro = QStringLiteral("No se puede agregar Otro valor de %1");
const QString kWcSinOtroDetalle = QStringLiteral("No se puede agregar otro valor de %1");
const QString kWcVacio = QString::fromUtf8("El criterio de %1 no puede quedar vacío");
const QString kWcSinMarca = QStringLiteral("Debe especificar criterios del presupuesto");

} // namespace

WizConteo::WizConteo(DmConteo &dm, QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("WizConteo"));
    setWindowTitle(kWcCaption);
    setProperty("helpCtx", kAyuda);
    setEncabezado(
        paginaParametros(), QStringLiteral("Agregar estructura de la empresa"),
        QString::fromUtf8("Este proceso crea la estructura organizacional con la cual podrá ingresar el "
                          "presupuesto de personal para cada nivel del organigrama."));
    auto *forma = new QFormLayout(paginaParametros());
    // Four lookups are always built, whatever the number of criteria; setNivelActual later hides
    // the spare ones and gives the rest their label and data.
    for (int k = 0; k < 4; ++k) {
        auto *lookup = new VelaKeyLookup(paginaParametros());
        lookup->setObjectName(QStringLiteral("NIVEL%1").arg(k + 1));
        lookup->setMinimumWidth(320);
        auto *etiqueta = new QLabel(paginaParametros());
        etiqueta->setBuddy(lookup);
        forma->addRow(etiqueta, lookup);
        m_etiquetas[std::size_t(k)] = etiqueta;
        m_lookups[std::size_t(k)] = lookup;
    }

    auto *detalle = new QWidget;
    detalle->setObjectName(QStringLiteral("Detalle"));
    auto *caja = new QVBoxLayout(detalle);
    m_grupo = new QGroupBox(detalle);
    auto *cajaGrupo = new QVBoxLayout(m_grupo);
    m_presupuesto = new QListWidget(m_grupo);
    m_presupuesto->setObjectName(QStringLiteral("Presupuesto"));
    cajaGrupo->addWidget(m_presupuesto);
    auto *botones = new QHBoxLayout;
    auto *prender = new QPushButton(QStringLiteral("&Prender Todos"), m_grupo);
    prender->setObjectName(QStringLiteral("PrenderTodos"));
    prender->setToolTip(QStringLiteral("Seleccionar  todas las casillas"));
    auto *apagar = new QPushButton(QStringLiteral("&Apagar Todos"), m_grupo);
    apagar->setObjectName(QStringLiteral("ApagarTodos"));
    apagar->setToolTip(QStringLiteral("Deseleccionar todas las opciones"));
    botones->addWidget(prender);
    botones->addWidget(apagar);
    botones->addStretch();
    cajaGrupo->addLayout(botones);
    caja->addWidget(m_grupo);
    agregaPagina(
        detalle, QString::fromUtf8("Selección de elementos"),
        QString::fromUtf8("Deberá elegir los elementos que conforman la estructura organizacional asociada "
                          "al nivel previamente seleccionado."));
    advertencia()->setText(QString::fromUtf8("Se agregarán los Presupuestos indicados."));
    connect(prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });

    // Runs before each page change. Going back is not checked, so a half-filled page can be left
    // that way. Setting canMove to the result of errorEnControl is what keeps the wizard on the
    // page.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (!wizard().adelante()) {
            return;
        }
        if (wizard().esPaginaActual(0)) {
            for (int k = 0; k < 4; ++k) {
                VelaKeyLookup *l = m_lookups[std::size_t(k)];
                // Fixed lookups are skipped because the user could not fill them. isHidden looks
                // at the widget's own flag, whereas isVisible would also depend on whether its
                // page is showing.
                if (!l->isHidden() && l->isEnabled() && l->llave().trimmed().isEmpty()) {
                    canMove = errorEnControl(kWcVacio.arg(m_etiquetas[std::size_t(k)]->text()), l);
                    return;
                }
            }
        } else if (wizard().esPaginaActual(1)) {
            for (int i = 0; i < m_presupuesto->count(); ++i) {
                if (m_presupuesto->item(i)->checkState() == Qt::Checked) {
                    return;
                }
            }
            canMove = errorEnControl(kWcSinMarca, m_presupuesto);
        }
    });
    resize(560, 460);
}

QString WizConteo::llave(int i) const
{
    // A hidden lookup counts as blank, so a key left from an earlier setup cannot slip into the
    // new rows.
    return m_lookups[std::size_t(i)]->isHidden() ? QString() : m_lookups[std::size_t(i)]->llave().trimmed();
}

void WizConteo::marcaTodos(bool marca)
{
    for (int i = 0; i < m_presupuesto->count(); ++i) {
        m_presupuesto->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
}

void WizConteo::setNivelActual(int nivel)
{
    m_nivel = nivel;
    const int n = m_dm.numNiveles();
    bool primero = true;
    for (int k = 1; k <= 4; ++k) {
        QLabel *etiqueta = m_etiquetas[std::size_t(k - 1)];
        VelaKeyLookup *lookup = m_lookups[std::size_t(k - 1)];
        // The last criterion has no lookup because it is the tick list. With 3 criteria, lookups 1
        // and 2 are shown; with a single one, none is.
        const bool visible = k < n;
        etiqueta->setVisible(visible);
        lookup->setVisible(visible);
        if (!visible) {
            continue;
        }
        const RecConteo r = m_dm.getRecordConteo(m_dm.getConteoNiveles(k - 1));
        etiqueta->setText(r.descripcion + QLatin1Char(':'));
        lookup->setLookupDataset(r.lookUp);
        // Levels above the one being added belong to the selected node and are fixed. With 3
        // criteria and nivel 2, the first is disabled and takes the node's code, while the second
        // is open to choice.
        const bool habilitado = k >= nivel;
        etiqueta->setEnabled(habilitado);
        lookup->setEnabled(habilitado);
        // Only the first open level leaves out codes already budgeted, since they are known for
        // the selected node. What lies further down depends on the choice made here.
        if (habilitado && primero) {
            primero = false;
            int cuantos = 0;
            const QString lista = m_dm.getListaCodigos(k, cuantos);
            if (r.lookUp != nullptr) {
                lookup->setFiltro(
                    cuantos > 0 ? QStringLiteral("NOT %1 in (%2)").arg(r.lookUp->lookupKeyField(), lista)
                                : QString());
                // When the codes in use are as many as the lookup's rows, none is left to choose.
                // The level drops to 0 and the rest of the setup is abandoned.
                if (cuantos >= r.lookUp->recordCount()) {
                    dialogoError(kWcCaption, kWcSinOtro.arg(r.descripcion), 0);
                    m_nivel = 0;
                    return;
                }
            }
        } else if (!habilitado) {
            ClientDataSet &totales = m_dm.dataSetTotales(nivel);
            lookup->setLlave(totales.isActive() && !totales.isEmpty() ? totales.fieldAt(k - 1).asString()
                                                                      : QString());
        }
    }
    m_grupo->setTitle(m_dm.getDescripConteoNiveles(n - 1));
    if (!llenaDetalle()) {
        dialogoError(kWcCaption, kWcSinOtroDetalle.arg(m_grupo->title()), 0);
        m_nivel = 0;
    }
}

// Lists the codes of the last criterion that can still be ticked. It returns false when there is
// no lookup, no key field or no code left, and setNivelActual turns each of these into the same
// refusal.
bool WizConteo::llenaDetalle()
{
    m_presupuesto->clear();
    const int n = m_dm.numNiveles();
    const RecConteo r = m_dm.getRecordConteo(m_dm.getConteoNiveles(n - 1));
    if (r.lookUp == nullptr) {
        return false;
    }
    // Directly under a node of the level above the budget, the codes it already holds are left out.
    QSet<QString> presentes;
    // When a higher level is being added, its node is new and has no rows, so there is nothing to
    // leave out.
    if (m_nivel == n) {
        ClientDataSet &conteo = m_dm.cdsConteo();
        ClientDataSet &padre = m_dm.dataSetTotales(n - 1);
        QStringList ancestros;
        for (int i = 0; i < n - 1 && padre.isActive() && !padre.isEmpty(); ++i) {
            ancestros << padre.fieldAt(i).asString();
        }
        for (int row = 0; row < conteo.recordCount(); ++row) {
            // Record numbers start at 1. The cursor has to move because asString reads the current
            // row, unlike displayText below, which is given the row.
            conteo.setRecNo(row + 1);
            bool igual = true;
            for (int i = 0; i < ancestros.size() && igual; ++i) {
                // The first n-1 columns hold the ancestors and the next one the code itself. With
                // 2 criteria and PROD selected, a row PROD, OPE matches and OPE is left out of the
                // list.
                igual = conteo.fieldAt(i).asString() == ancestros.at(i);
            }
            if (igual) {
                presentes.insert(conteo.fieldAt(n - 1).asString());
            }
        }
    }
    VelaLookupDataSet &ds = *r.lookUp;
    const Field *llave = ds.findField(ds.lookupKeyField());
    const Field *descripcion = ds.findField(ds.lookupDescriptionField());
    if (llave == nullptr) {
        return false;
    }
    for (int row = 0; row < ds.recordCount(); ++row) {
        const QString codigo = llave->displayText(row);
        if (presentes.contains(codigo)) {
            continue;
        }
        auto *item = new QListWidgetItem(
            codigo + QLatin1Char('=') + (descripcion != nullptr ? descripcion->displayText(row) : QString()),
            m_presupuesto);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item draws its check box only once it has a check state, so the flag alone would not
        // be enough.
        item->setCheckState(Qt::Unchecked);
    }
    return m_presupuesto->count() > 0;
}

void WizConteo::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    bool alguno = false;
    for (VelaKeyLookup *l : m_lookups) {
        // With 2 criteria and a department selected, the only visible lookup is disabled, so the
        // wizard starts on the ticks.
        alguno = alguno || (!l->isHidden() && l->isEnabled());
    }
    if (!alguno) {
        wizard().activa(1);
        m_presupuesto->setFocus();
    }
}

bool WizConteo::ejecutarWizard()
{
    // The keys go as four entries in level order, blank where there is no lookup, so that a
    // position tells its level.
    QStringList llaves;
    for (int i = 0; i < 4; ++i) {
        llaves << llave(i);
    }
    QStringList codigos;
    for (int i = 0; i < m_presupuesto->count(); ++i) {
        if (m_presupuesto->item(i)->checkState() == Qt::Checked) {
            // The whole "code=description" text is passed on, not just the code.
            codigos << m_presupuesto->item(i)->text();
        }
    }
    m_dm.agregaPresupuestos(llaves, codigos);
    return true;
}

} // namespace cardo
