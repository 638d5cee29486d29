/*
 * Keeps five dependent lists of criteria consistent while the user chooses, and decides when the
 * page may be saved or left. Each change goes through encadena, which lets DmConteo settle the
 * values and enabled states and writes them back. Whether Cancel is visible, set in formShow,
 * doubles as the mark that a configuration already exists; okClick, cancelarClick and reject all
 * rely on it.
 */
#include "organizacion/widgets/global_conteo.h"

#include "foundation/widgets/vela_dialogo.h"
#include "organizacion/dm_conteo.h"
#include "settings/widgets/controles_globales.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kGcCaption = QString::fromUtf8("Configuración de Presupuesto");
const QString kGcBorrara =
    QString::fromUtf8("¡ Cualquier Información Presupuestada que se Tenga Será Borrada !\n\n"
                      "¿ Desea Guardar los Cambios ? ");

} // namespace

GlobalConteo::GlobalConteo(DmBaseGlobal &global, TieneDerecho tieneDerecho, const DmConteo &dm,
                           int numNiveles, const std::function<QString(int)> &nombreNivel, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalConteo"));
    setWindowTitle(kGcCaption);
    setIndexDerechos(kDerecho);
    setHelpContext(kAyuda);
    setActualizaDiccion(true);
    // A list position is the CamposConteo value itself, with 0 for none, so the order of these
    // entries must follow the enumeration. The org levels come after the fixed criteria, nine at
    // most.
    QStringList elementos{QStringLiteral("<Ninguno>")};
    for (int c = 1; c <= int(CamposConteo::coConfidencial); ++c) {
        elementos << dm.getConteoDescrip(CamposConteo(c));
    }
    for (int n = 1; n <= numNiveles && n <= 9; ++n) {
        elementos << (nombreNivel ? nombreNivel(n) : QStringLiteral("Nivel %1").arg(n));
    }
    QFormLayout *forma = nullptr;
    QGroupBox *grupo = creaGrupo(QStringLiteral(" Criterios a Utilizar "), areaCliente(), forma);
    for (int i = 0; i < 5; ++i) {
        auto *combo = creaGlobal<QComboBox>(DmConteo::kGlobalPrimerCriterio + i, grupo);
        combo->addItems(elementos);
        combo->setMinimumWidth(220);
        m_combos[std::size_t(i)] = combo;
        agregaFila(forma, QStringLiteral("Criterio #&%1 : ").arg(i + 1), combo);
        // Only the first list starts enabled; encadena opens the others as the chain grows.
        combo->setEnabled(i == 0);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { encadena(i); });
    }
    auto *columna = new QVBoxLayout(areaCliente());
    columna->addWidget(grupo);
    columna->addStretch();
    resize(400, 260);
}

std::array<int, 5> GlobalConteo::indices() const
{
    std::array<int, 5> v{};
    for (int i = 0; i < 5; ++i) {
        // A combo with nothing selected reports -1, which is taken as 0, no criterion.
        v[std::size_t(i)] = std::max(m_combos[std::size_t(i)]->currentIndex(), 0);
    }
    return v;
}

void GlobalConteo::encadena(int desde)
{
    std::array<int, 5> v = indices();
    const std::array<bool, 5> habilitadas = DmConteo::cadenaCriterios(v, desde);
    for (int i = 0; i < 5; ++i) {
        QComboBox *combo = m_combos[std::size_t(i)];
        // Writing the values back would otherwise call encadena again for each list in the middle
        // of this pass.
        const QSignalBlocker quieto(combo);
        combo->setEnabled(habilitadas[std::size_t(i)]);
        combo->setCurrentIndex(v[std::size_t(i)]);
    }
}

void GlobalConteo::formShow()
{
    BaseGlobal::formShow();
    // Taken before any proposal is made, so it holds what is stored and okClick can tell whether
    // the user changed something.
    m_guardados = indices();
    const bool configurado = m_guardados[0] != 0;
    cancelar()->setVisible(configurado);
    if (!configurado) {
        const QSignalBlocker quieto1(m_combos[0]);
        const QSignalBlocker quieto2(m_combos[1]);
        // With no org levels the list is too short to hold coNivel1, and the position is proposed
        // in its place.
        m_combos[0]->setCurrentIndex(int(CamposConteo::coNivel1) < m_combos[0]->count()
                                         ? int(CamposConteo::coNivel1)
                                         : int(CamposConteo::coPuesto));
        if (m_guardados[1] == 0) {
            m_combos[1]->setCurrentIndex(int(CamposConteo::coPuesto));
        }
    }
    // The proposals were set with signals blocked, so the chain is brought up to date here once.
    encadena(0);
}

void GlobalConteo::okClick()
{
    // Validation comes before everything else, and the focus goes to the list at fault.
    const DmConteo::ErrorCriterios error = DmConteo::validaCriterios(indices());
    if (!error.mensaje.isEmpty()) {
        dialogoError(windowTitle(), error.mensaje, 0);
        m_combos[std::size_t(error.lista)]->setFocus();
        return;
    }
    // Only an existing configuration has a budget to lose. Unchanged criteria close the page as
    // cancelled, so nothing is saved and no warning appears; changed ones need confirmation. A
    // first configuration goes straight to saving.
    if (cancelar()->isVisible()) {
        if (indices() == m_guardados) {
            setLastAction(kCancelado);
            done(mrOk);
            return;
        }
        if (!dialogoAdvertenciaConfirma(windowTitle(), kGcBorrara, 0, MsgDlgBtn::mbOK)) {
            return;
        }
    }
    okBase();
}

void GlobalConteo::cancelarClick()
{
    if (cancelar()->isVisible()) {
        BaseGlobal::cancelarClick();
    }
}

void GlobalConteo::reject()
{
    // Without a configuration the page stays until one is saved.
    if (cancelar()->isVisible() || lastAction() == kGuardado) {
        BaseGlobal::reject();
    }
}

} // namespace cardo
