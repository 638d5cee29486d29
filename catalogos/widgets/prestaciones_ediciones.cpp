/*
 * Builds two edit dialogs that share the data sets of DmCatalogos: one for a benefit table with
 * its year rows, one for a single year row. PrestacionesForma creates the input controls, names
 * each after its field and collects them in the dialog's m_controles; conectaDatos then binds that
 * list by name. The table dialog opens a row through cdsPrestaci, and the row dialog posts or
 * cancels on that same data set. instalaEdicionPrestaciones has to run before
 * creaEdicionPrestaciones, which reads the confidentiality source stored by it.
 */
#include "catalogos/widgets/prestaciones_ediciones.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/prestaciones.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/selector_confidencialidad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kPrestacionesCaptionTabla = QStringLiteral("Prestaciones");
const QString kPrestacionesCaptionRenglon = QStringLiteral("Tabla de Prestaciones");
const QString kPrestacionesAplicar = QStringLiteral("Aplicar Generales");
const QString kPrestacionesAplicarHint =
    QStringLiteral("Los Valores que se muestran se aplican en toda la Tabla");

// The columns of the year rows' grid; the other fields of a row are edited in its dialog.
constexpr std::pair<const char *, const char *> kPrestacionesColumnas[] = {
    {"PT_YEAR", "Año"},          {"PT_DIAS_VA", "Vacaciones"},  {"PT_PRIMAVA", "Prima"},
    {"PT_DIAS_AG", "Aguinaldo"}, {"PT_DIAS_AD", "Adicionales"}, {"PT_FACTOR", "Factor"},
};

// Kept inside DmCatalogos and looked up by this type: instalaEdicionPrestaciones writes it and
// creaEdicionPrestaciones reads it, so the source lives as long as the module's state and not just
// one dialog.
struct EdicionPrestacionesEstado
{
    FuenteConfidencialidad fuente;
};

// Linear search by object name, which PrestacionesForma sets to the field name. The comparison is
// exact and case-sensitive, so "tb_codigo" finds nothing and returns nullptr.
QWidget *prestacionesControl(const std::vector<QWidget *> &controles, const QString &campo)
{
    for (QWidget *w : controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// The controls of a form, each named after its field, added to the list that binds them.
class PrestacionesForma final
{
public:
    PrestacionesForma(QFormLayout *forma, QWidget *padre, std::vector<QWidget *> &controles)
        : m_forma(forma)
        , m_padre(padre)
        , m_controles(controles)
    {}

    VelaDBEdit *texto(const char *campo, const char *etiqueta, int largo = 30)
    {
        auto *edit = new VelaDBEdit(m_padre);
        edit->setMaxLength(largo);
        // A one-character field skips the 200-pixel minimum, because both dialogs cap their code
        // box at 48 pixels and the two limits would contradict each other.
        if (largo > 1) {
            edit->setMinimumWidth(200);
        }
        return agrega(edit, campo, etiqueta);
    }
    VelaDBNumero *numero(const char *campo, const char *etiqueta, MascaraNumerica mascara)
    {
        auto *numero = new VelaDBNumero(m_padre);
        numero->setMascaraNumerica(mascara);
        return agrega(numero, campo, etiqueta);
    }
    CheckTabla *marca(const char *campo, const char *texto)
    {
        auto *check = new CheckTabla(QString::fromUtf8(texto), m_padre);
        check->setValores(QStringLiteral("S"), QStringLiteral("N"));
        // The check box carries its own caption, so the label column of its row stays empty.
        return agrega(check, campo, "");
    }

private:
    // The object name is the link to the data: enlazaControlesPorNombre and control() both depend
    // on it, so it must equal the field's name exactly. Field names are plain ASCII, while labels
    // hold accents and therefore go through UTF-8.
    template <class W> W *agrega(W *w, const char *campo, const char *etiqueta)
    {
        w->setObjectName(QString::fromLatin1(campo));
        m_forma->addRow(QString::fromUtf8(etiqueta), w);
        m_controles.push_back(w);
        return w;
    }

    QFormLayout *m_forma;
    QWidget *m_padre;
    // A reference to the dialog's own list, so several builders can append to it. The list must
    // outlive the builder.
    std::vector<QWidget *> &m_controles;
};

} // namespace

EditCatPrestaciones::EditCatPrestaciones(DmCatalogos &dm, FuenteConfidencialidad fuente, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatPrestaciones"));
    setWindowTitle(kPrestacionesCaptionTabla);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *columnas = new QHBoxLayout(datos());
    columnas->setContentsMargins(12, 8, 12, 8);
    auto *izquierda = new QFormLayout;
    columnas->addLayout(izquierda, 1);
    PrestacionesForma f(izquierda, datos(), m_controles);
    VelaDBEdit *codigo = f.texto("TB_CODIGO", "Código:", 1);
    codigo->setConfirmEdit(true);
    codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    codigo->setMaximumWidth(48);
    f.texto("TB_ELEMENT", "Descripción:");
    f.marca("TB_ACTIVO", "Activo");
    f.texto("TB_INGLES", "Inglés:");
    f.texto("TB_TEXTO", "Texto:");
    f.numero("TB_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);

    auto *generales = new QGroupBox(QStringLiteral(" Generales "), datos());
    auto *formaGenerales = new QFormLayout(generales);
    // A second builder with another layout and parent but the same m_controles, so the general
    // values are bound together with the fields on the left.
    PrestacionesForma g(formaGenerales, generales, m_controles);
    g.numero("TB_PRIMAVA", "Prima Vacacional:", MascaraNumerica::mnTasa);
    g.numero("TB_DIAS_AG", "Días de Aguinaldo:", MascaraNumerica::mnDiasFraccion);
    g.marca("TB_PAGO_7", "Pagar Séptimo Día en Vacaciones");
    g.marca("TB_PRIMA_7", "Pagar Prima Vacacional en Séptimo Día");
    g.numero("TB_PRIMADO", "Prima Dominical:", MascaraNumerica::mnTasa);
    g.numero("TB_DIAS_AD", "Días Adicionales:", MascaraNumerica::mnDiasFraccion);
    m_aplicar = new QPushButton(kPrestacionesAplicar, generales);
    m_aplicar->setObjectName(QStringLiteral("AplicarGenerales"));
    m_aplicar->setToolTip(kPrestacionesAplicarHint);
    formaGenerales->addRow(QString(), m_aplicar);
    columnas->addWidget(generales, 1);

    // The selector is not in m_controles; it gets its field and data source directly here. The
    // source parameter is moved because nothing uses it afterwards.
    m_confidencialidad = new SelectorConfidencialidad(QString(), std::move(fuente), pageControl());
    m_confidencialidad->setObjectName(QStringLiteral("Confidencialidad"));
    m_confidencialidad->setCampo(QStringLiteral("TB_NIVEL0"));
    m_confidencialidad->setDataSource(dataSource());
    pageControl()->addTab(m_confidencialidad, QStringLiteral("Confidencialidad"));
    setFirstControl(codigo);

    connect(m_aplicar, &QPushButton::clicked, this,
            enSlot(this, [this] { PrestacionesCatalogos::aplicaSSocial(m_dm); }));
    // Removes every connection from this button's click to the dialog before adding the new one.
    // Without it an earlier handler would run as well on each click, and if it came after the
    // connect it would remove the new handler too.
    disconnect(bbModificar(), &QPushButton::clicked, this, nullptr);
    connect(bbModificar(), &QPushButton::clicked, this, enSlot(this, [this] { abreRenglon(); }));
    connect(gridRenglones(), &VelaDbGrid::recordActivated, this, enSlot(this, [this] { abreRenglon(); }));
    resize(640, 460);
}

QWidget *EditCatPrestaciones::control(const QString &campo) const
{
    return prestacionesControl(m_controles, campo);
}

// Opens the tables, chooses the grid's columns and only then attaches the data sets, so the grid
// meets fields whose titles and visibility are already set.
void EditCatPrestaciones::conectaDatos()
{
    VelaLookupDataSet &tablas = m_dm.cdsSSocial();
    tablas.conectar();
    VelaLookupDataSet &renglones = m_dm.cdsPrestaci();
    // Hides every field first, so that just the columns listed in kPrestacionesColumnas come back:
    // PT_YEAR reappears as "Año", while PT_PAGO_7 stays hidden. With a closed data set the loop
    // does nothing.
    for (int i = 0; renglones.isActive() && i < renglones.fieldCount(); ++i) {
        renglones.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kPrestacionesColumnas) {
        // A listed column that the data set lacks is skipped.
        if (Field *f = renglones.findField(QString::fromLatin1(campo))) {
            f->setDisplayLabel(QString::fromUtf8(titulo));
            f->setVisible(true);
        }
    }
    dataSource()->setDataSet(&tablas);
    // Detaching first makes the next call a real change even when the source already held these
    // rows, as when the dialog is connected again.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&renglones);
    enlazaControlesPorNombre(m_controles, dataSource());
}

// Each showing starts on the rows page and reloads the confidentiality levels, so a reused dialog
// does not keep the page or levels of its last use. The levels are loaded before the selector is
// refreshed from them.
void EditCatPrestaciones::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentWidget(tabla());
    m_confidencialidad->cargaValoresConfidencialidad();
    m_confidencialidad->refrescaConfidencialidad();
}

// Moves cdsSSocial itself to the chosen code, and the dialog follows because it is bound to that
// data set. A search that returns false leaves the current table in place.
void EditCatPrestaciones::doLookup()
{
    VelaLookupDataSet &tablas = m_dm.cdsSSocial();
    QString llave;
    QString descripcion;
    if (tablas.searchDevEx(QString(), llave, descripcion, false, false)) {
        tablas.locate(QStringLiteral("TB_CODIGO"), llave);
    }
}

// Shared by the modify button and the grid's activation, so both follow the same conditions: open
// rows, at least one row, and permission to edit them. Otherwise the request is ignored.
void EditCatPrestaciones::abreRenglon()
{
    VelaLookupDataSet &renglones = m_dm.cdsPrestaci();
    if (renglones.isActive() && !renglones.isEmpty() && puedeEditarRenglones()) {
        renglones.modificar();
    }
}

EditCatPresta::EditCatPresta(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatPresta"));
    setWindowTitle(kPrestacionesCaptionRenglon);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 8, 12, 8);
    PrestacionesForma f(forma, areaEdicion(), m_controles);
    // TB_CODIGO is read here from the year row, since conectaDatos binds the whole list to
    // cdsPrestaci. It is read-only, which is why the focus starts on the year.
    VelaDBEdit *tabla = f.texto("TB_CODIGO", "Tabla:", 1);
    tabla->setReadOnlyBound(true);
    tabla->setMaximumWidth(48);
    VelaDBNumero *year = f.numero("PT_YEAR", "Año:", MascaraNumerica::mnDias);
    f.numero("PT_DIAS_VA", "Días de Vacaciones:", MascaraNumerica::mnDiasFraccion);
    f.numero("PT_PRIMAVA", "Prima Vacacional:", MascaraNumerica::mnTasa);
    f.numero("PT_DIAS_AG", "Días de Aguinaldo:", MascaraNumerica::mnDiasFraccion);
    f.marca("PT_PAGO_7", "Pagar Séptimo Día en Vacaciones");
    f.marca("PT_PRIMA_7", "Pagar Prima Vacacional en Séptimo Día");
    f.numero("PT_PRIMADO", "Prima Dominical:", MascaraNumerica::mnTasa);
    f.numero("PT_DIAS_AD", "Días Adicionales:", MascaraNumerica::mnDiasFraccion);
    f.numero("PT_FACTOR", "Factor de Integración:", MascaraNumerica::mnMillares4);
    setFirstControl(year);
    resize(420, 400);
}

QWidget *EditCatPresta::control(const QString &campo) const
{
    return prestacionesControl(m_controles, campo);
}

// Does not connect the data set, unlike the table dialog: it works on the rows as they already are
// in cdsPrestaci.
void EditCatPresta::conectaDatos()
{
    dataSource()->setDataSet(&m_dm.cdsPrestaci());
    enlazaControlesPorNombre(m_controles, dataSource());
}

// Replaces the base class's write and does not call it, so nothing beyond the post happens here.
void EditCatPresta::escribirCambios()
{
    m_dm.cdsPrestaci().postData();
}

void EditCatPresta::cancelarCambios()
{
    m_dm.cdsPrestaci().cancel();
}

// Compares the name with the catalogue descriptors. The dialogs are created without a parent, so
// the caller must take ownership of the result.
QDialog *creaEdicionPrestaciones(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::SSocial).dataSet)) {
        // Passes a copy of the stored source, which stays available for the next dialog.
        return new EditCatPrestaciones(dm, dm.estado<EdicionPrestacionesEstado>().fuente);
    }
    if (dataSet == QLatin1String(descriptorCatalogo(Cds::Prestaci).dataSet)) {
        return new EditCatPresta(dm);
    }
    return nullptr;
}

void instalaEdicionPrestaciones(DmCatalogos &dm, FuenteConfidencialidad fuente)
{
    dm.estado<EdicionPrestacionesEstado>().fuente = std::move(fuente);
    // The handler captures nothing, so it can be called long after this function has returned.
    PrestacionesCatalogos::estado(dm).confirma = [](const QString &caption, const QString &mensaje) {
        return dialogoConfirma(caption, mensaje, 0, MsgDlgBtn::mbYes);
    };
}

} // namespace cardo
