/*
 * Edits a quotation table and its cost rows, which give amounts for men and women by age range.
 * The header controls are bound by object name to the tables data set, while the grid shows the
 * costs filtered by the current table's code. Costs have no dialog of their own: each button puts
 * the table in edit and then appends, edits or deletes a row directly. Showing the dialog creates
 * a cost list in the data module; hiding it releases the list and lifts the filter.
 */
#include "catalogos/widgets/edita_tabla_amortizacion.h"

#include "catalogos/dm_catalogos.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/barra_edicion.h"

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>

namespace cardo {

namespace {

const QString kAmortizacionCaption = QString::fromUtf8("Tabla de Cotización SGM");
const QString kAmortizacionTituloCostos = QString::fromUtf8("Tabla de Cotización");
const QString kAmortizacionSinPermiso = QStringLiteral("No Tiene Permiso Para Modificar Registros");
const QString kAmortizacionBorrar = QString::fromUtf8("¿Seguro de Borrar Registro?");

} // namespace

EditaTablaAmortizacion::EditaTablaAmortizacion(DmCatalogos &dm, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditTablaAmortizacion"));
    setWindowTitle(kAmortizacionCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *forma = new QFormLayout(datos());
    forma->setContentsMargins(12, 8, 12, 8);
    // Makes a text row whose object name is its field name and lists it for binding and enabling.
    const auto texto = [&](const char *campo, const char *etiqueta) {
        auto *edit = new VelaDBEdit(datos());
        edit->setObjectName(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(etiqueta), edit);
        m_controles.push_back(edit);
        return edit;
    };
    VelaDBEdit *codigo = texto("AT_CODIGO", "Código:");
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setConfirmEdit(true);
    codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    texto("AT_DESCRIP", "Descripción:");
    texto("AT_INGLES", "Inglés:");
    // The number and the check box are not VelaDBEdit, so they repeat by hand what texto does.
    // Without the name they could not be matched to their field, and without the push_back they
    // would be neither bound nor enabled.
    auto *numero = new VelaDBNumero(datos());
    numero->setObjectName(QStringLiteral("AT_NUMERO"));
    numero->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    forma->addRow(QString::fromUtf8("Número:"), numero);
    m_controles.push_back(numero);
    texto("AT_TEXTO", "Texto:");
    auto *activo = new CheckTabla(QString(), datos());
    activo->setObjectName(QStringLiteral("AT_ACTIVO"));
    forma->addRow(QStringLiteral("Activo:"), activo);
    m_controles.push_back(activo);
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QString::fromUtf8("Costos Pólizas SGM"));
    setFirstControl(codigo);

    // The cost buttons of this dialog: the modify right of the table, the table put in edit.
    for (QPushButton *b : {bbAgregar(), bbBorrar(), bbModificar()}) {
        // Clears every clicked connection from the button to this dialog, so that one click runs
        // one handler. The connects below have to come after it or they would be removed as well.
        disconnect(b, &QPushButton::clicked, this, nullptr);
    }
    connect(bbAgregar(), &QPushButton::clicked, this, &EditaTablaAmortizacion::agregaCosto);
    connect(bbModificar(), &QPushButton::clicked, this, &EditaTablaAmortizacion::modificaCosto);
    connect(bbBorrar(), &QPushButton::clicked, this, &EditaTablaAmortizacion::borraCosto);
    // Only a whole-record change, reported with a null field, calls for another filter; typing in
    // one header field does not.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            filtraCostos();
        }
    });
    resize(520, 440);
}

QWidget *EditaTablaAmortizacion::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

void EditaTablaAmortizacion::conectaDatos()
{
    DmCatalogos &dm = m_dm;
    VelaLookupDataSet &tablas = dm.cdsTablasAmortizacion();
    tablas.conectar();
    VelaLookupDataSet &costos = dm.cdsCostosAmortizacion();
    // Titles for the grid's columns. A field the data set does not have is skipped.
    for (const auto &[campo, titulo] :
         {std::pair{"AC_EDADINI", "Edad Inicio"}, std::pair{"AC_EDADFIN", "Edad Fin"},
          std::pair{"AC_CHOMBRE", "Hombres"}, std::pair{"AC_CMUJER", "Mujeres"}}) {
        if (Field *f = costos.findField(QString::fromLatin1(campo))) {
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The link to the table is hidden: under the filter it holds the same code in every row.
    if (Field *f = costos.findField(QStringLiteral("AT_CODIGO"))) {
        f->setVisible(false);
    }
    dataSource()->setDataSet(&tablas);
    // Cleared first, so that attaching the costs is a fresh attachment even if they were already
    // there, now with the titles set above.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&costos);
    enlazaControlesPorNombre(m_controles, dataSource());
    filtraCostos();
}

// Does nothing without an active tables data set, or while a cost is being edited, so that a
// half-typed range keeps its row.
void EditaTablaAmortizacion::filtraCostos()
{
    DmCatalogos *dm = &m_dm;
    if (!dm->cdsTablasAmortizacion().isActive()) {
        return;
    }
    VelaLookupDataSet &costos = dm->cdsCostosAmortizacion();
    if (costos.isActive() && !costos.isEditing()) {
        // A quote in the code is doubled for the filter: B'2 gives AT_CODIGO = 'B''2'.
        QString codigo = dm->cdsTablasAmortizacion().field(QStringLiteral("AT_CODIGO")).asString();
        costos.setFilter(QStringLiteral("AT_CODIGO = '%1'").arg(codigo.replace(u'\'', QStringLiteral("''"))));
        costos.setFiltered(true);
        // The list exists only between creaListaCostoSGM and liberaListaCostoSGM; while it does,
        // it is filled again after each new filter.
        if (dm->listaCostoSGM()) {
            dm->llenarListaCostosSGM();
        }
    }
}

void EditaTablaAmortizacion::habilitaControles()
{
    BaseEdicionRenglon::habilitaControles();
    // A new table: the header follows the add right and its costs wait for the table; otherwise
    // the header follows the modify right.
    const bool inserta = insertando();
    // A table already in edit keeps its header enabled even without the modify right.
    const bool header = checkDerechos(inserta ? kBitAlta : kBitModificacion) || editando();
    for (QWidget *w : m_controles) {
        w->setEnabled(header);
    }
    for (QPushButton *b : {bbAgregar(), bbBorrar(), bbModificar()}) {
        b->setEnabled(!inserta);
    }
}

void EditaTablaAmortizacion::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentWidget(tabla());
    // hideEvent switched the filter off, so it is set again here, before the list is created; the
    // costs are then already narrowed to this table.
    filtraCostos();
    m_dm.creaListaCostoSGM();
}

void EditaTablaAmortizacion::hideEvent(QHideEvent *event)
{
    BaseEdicionRenglon::hideEvent(event);
    m_dm.liberaListaCostoSGM();
    // The costs are shared through the data module, and a filter left on would hide the other
    // tables' rows from whoever reads them next.
    m_dm.cdsCostosAmortizacion().setFiltered(false);
}

// The single check behind the three cost buttons. It tells the user about a refusal itself, so the
// callers just return.
bool EditaTablaAmortizacion::puedeModificarCostos()
{
    if (checkDerechos(kBitModificacion)) {
        return true;
    }
    dialogoInformacion(kAmortizacionTituloCostos, kAmortizacionSinPermiso, 0);
    return false;
}

void EditaTablaAmortizacion::agregaCosto()
{
    if (!puedeModificarCostos()) {
        return;
    }
    DmCatalogos &dm = m_dm;
    // The table is put in edit before its costs change; one already being edited is left as it is.
    if (!dm.cdsTablasAmortizacion().isEditing()) {
        dm.cdsTablasAmortizacion().edit();
    }
    // The grid takes the focus first: gaining it may move its current row, which would post the
    // new range before it is typed.
    gridRenglones()->setFocus(Qt::OtherFocusReason);
    dm.cdsCostosAmortizacion().append();
}

void EditaTablaAmortizacion::modificaCosto()
{
    if (!puedeModificarCostos()) {
        return;
    }
    DmCatalogos &dm = m_dm;
    if (!dm.cdsTablasAmortizacion().isEditing()) {
        dm.cdsTablasAmortizacion().edit();
    }
    // Focus comes before edit() for the same reason as in agregaCosto: a row move on gaining it
    // would post the cost just opened.
    gridRenglones()->setFocus(Qt::OtherFocusReason);
    // Without costs there is no row to open, though the table is by then in edit and the grid has
    // the focus.
    if (!dm.cdsCostosAmortizacion().isEmpty()) {
        dm.cdsCostosAmortizacion().edit();
    }
}

void EditaTablaAmortizacion::borraCosto()
{
    if (!puedeModificarCostos()) {
        return;
    }
    DmCatalogos &dm = m_dm;
    // Both tests come before the table is put in edit, so an empty grid or a declined question
    // leaves it untouched.
    if (dm.cdsCostosAmortizacion().isEmpty() ||
        !dialogoConfirma(kAmortizacionTituloCostos, kAmortizacionBorrar, 0, MsgDlgBtn::mbNo)) {
        return;
    }
    if (!dm.cdsTablasAmortizacion().isEditing()) {
        dm.cdsTablasAmortizacion().edit();
    }
    dm.cdsCostosAmortizacion().deleteRecord();
}

// A cancelled search leaves the current table where it is. Only the key is used to move; the
// description is just an output the call requires.
void EditaTablaAmortizacion::doLookup()
{
    VelaLookupDataSet &tablas = m_dm.cdsTablasAmortizacion();
    QString llave;
    QString descripcion;
    if (tablas.searchDevEx(QString(), llave, descripcion, false, false)) {
        tablas.locate(QStringLiteral("AT_CODIGO"), llave);
    }
}

} // namespace cardo
