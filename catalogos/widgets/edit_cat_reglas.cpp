/*
 * Builds the edit dialog of a cafeteria rule and binds it to the rules data set of DmCatalogos.
 * The constructor creates each control under the name of its field and collects it in m_controles,
 * so that conectaDatos can bind them in one call once the data sets are open. The three formula
 * pages come out of one loop, which pairs a memo with a button that runs construyeFormulaDe for
 * that field. A formula goes from the memo to the builder and from there to the field, with the
 * record put in edit mode on the way.
 */
#include "catalogos/widgets/edit_cat_reglas.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/search/construye_formula.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kReglasCaption = QStringLiteral("Reglas");
const QString kReglasHint = QString::fromUtf8("Constructor de Fórmulas");
constexpr int kReglasDerecho = 245;
constexpr int kReglasAyuda = 60661;
// The formulas of the cafeteria are built over the employee entity, with the base evaluator.
constexpr int kReglasEntidad = 10;

} // namespace

EditCatReglas::EditCatReglas(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatReglas"));
    setWindowTitle(kReglasCaption);
    setIndexDerechos(kReglasDerecho);
    setProperty("helpCtx", kReglasAyuda);
    // The object name is set before m_controles receives the control, which gets no other hint of
    // the field it belongs to. A control added without it could not be asked for by field name
    // later.
    const auto agrega = [this](QFormLayout *forma, const char *campo, const char *etiqueta,
                               QWidget *control) {
        control->setObjectName(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(etiqueta), control);
        m_controles.agrega(control);
        return control;
    };
    auto *caja = new QVBoxLayout(areaEdicion());
    caja->setContentsMargins(0, 0, 0, 0);
    auto *encabezado = new QFormLayout;
    encabezado->setContentsMargins(12, 8, 12, 4);
    auto *numero = new VelaDBNumero(areaEdicion());
    numero->setMascaraNumerica(MascaraNumerica::mnDias);
    numero->setMaximumWidth(100);
    agrega(encabezado, "CL_CODIGO", "Número:", numero);
    agrega(encabezado, "CL_LETRERO", "Mensaje:", new VelaDBEdit(areaEdicion()));
    agrega(encabezado, "CL_ACTIVO", "Activa:", new CheckTabla(QString(), areaEdicion()));
    caja->addLayout(encabezado);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    caja->addWidget(m_paginas, 1);

    auto *generales = new QWidget(m_paginas);
    auto *forma = new QFormLayout(generales);
    agrega(forma, "CL_TIPOS", "Tipos:", new VelaDBEdit(generales));
    auto *limite = new VelaDBNumero(generales);
    limite->setMascaraNumerica(MascaraNumerica::mnMinutos);
    agrega(forma, "CL_LIMITE", "Límite:", limite);
    // The stored condition of the rule is its QU_CODIGO.
    agrega(forma, "QU_CODIGO", "Condición:", new VelaDBKeyLookup(generales));
    m_paginas->addTab(generales, QStringLiteral("Generales"));
    for (const auto &[campo, titulo] : {std::pair{"CL_TOTAL", "Consumidas"}, std::pair{"CL_EXTRAS", "Extras"},
                                        std::pair{"CL_FILTRO", "Filtro"}}) {
        auto *pagina = new QWidget(m_paginas);
        auto *linea = new QHBoxLayout(pagina);
        linea->addWidget(new QLabel(QString::fromUtf8("Fórmula:"), pagina), 0, Qt::AlignTop);
        auto *memo = new MemoTabla(pagina);
        memo->setObjectName(QString::fromLatin1(campo));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_controles.agrega(memo);
        linea->addWidget(memo, 1);
        auto *boton = new QPushButton(QStringLiteral("..."), pagina);
        // Named after its field, for example FormulaCL_TOTAL, so that it does not share the object
        // name of the memo beside it.
        boton->setObjectName(QStringLiteral("Formula") + QString::fromLatin1(campo));
        boton->setToolTip(kReglasHint);
        // Keeps Enter from pressing this button as the default one of the dialog.
        boton->setAutoDefault(false);
        linea->addWidget(boton, 0, Qt::AlignTop);
        m_paginas->addTab(pagina, QString::fromLatin1(titulo));
        // The lambda below keeps its own copy of this name, because it runs on clicks long after
        // the loop variable is gone.
        const QString nombre = QString::fromLatin1(campo);
        m_botones.emplace_back(nombre, boton);
        connect(boton, &QPushButton::clicked, this,
                enSlot(this, [this, nombre] { construyeFormulaDe(nombre); }));
    }
    setFirstControl(numero);
    resize(480, 380);
}

// Gives null for a field without a builder, such as CL_TIPOS, so a caller must be ready for that.
QPushButton *EditCatReglas::botonFormula(const QString &campo) const
{
    for (const auto &[nombre, boton] : m_botones) {
        if (nombre == campo) {
            return boton;
        }
    }
    return nullptr;
}

void EditCatReglas::construyeFormulaDe(const QString &campo)
{
    ClientDataSet *ds = dataSetEdicion();
    auto *memo = qobject_cast<MemoTabla *>(control(campo));
    if (ds == nullptr || memo == nullptr || !ds->isActive()) {
        return;
    }
    // The record goes into edit mode before the builder opens, because the result is written
    // straight into the field afterwards. A record already being edited or inserted is left in its
    // state.
    if (!ds->isEditing()) {
        ds->edit();
    }
    const QString actual = memo->toPlainText();
    const QString formula =
        construyeFormula(kReglasEntidad, actual, memo->textCursor().position(), TipoEvaluador::evBase);
    // The field is written only when the text differs, so a builder that gives back the same
    // formula leaves the field untouched.
    if (formula != ds->field(campo).asString()) {
        ds->field(campo).setAsString(formula);
    }
}

void EditCatReglas::conectaDatos()
{
    // The condition lookup gets its open source before the rule is bound, so the first QU_CODIGO
    // that arrives already has a list in which to find its description.
    VelaLookupDataSet &condiciones = m_dm.cdsCondiciones();
    condiciones.conectar();
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("QU_CODIGO")))->setLookupDataset(&condiciones);
    VelaLookupDataSet &reglas = m_dm.cdsReglas();
    reglas.conectar();
    dataSource()->setDataSet(&reglas);
    m_controles.enlaza(dataSource());
}

void EditCatReglas::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    // The dialog can be shown again for another rule, so each showing starts on the first page and
    // not on the one last used.
    m_paginas->setCurrentIndex(0);
}

void EditCatReglas::doLookup()
{
    VelaLookupDataSet &reglas = m_dm.cdsReglas();
    QString llave;
    QString descripcion;
    // The search returns the key as text while CL_CODIGO is located as a number: "12" becomes 12.
    // When the search gives no result the data set stays where it was.
    if (reglas.searchDevEx(QString(), llave, descripcion, false, false)) {
        reglas.locate(QStringLiteral("CL_CODIGO"), OleVariant(llave.toInt()));
    }
}

} // namespace cardo
