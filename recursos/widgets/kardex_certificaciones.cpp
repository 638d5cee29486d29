/*
 * Shows the certification history and the programmed certifications in two grids, and edits one
 * certification in a tabbed dialog. Both grids bind through kcMuestra, which also adds the record
 * count the first time there are columns. The history grid and the dialog work on the same
 * cdsKarCertificaciones set of the module, so the dialog edits the row that is current in the
 * grid's set. The dialog is built on first use, kept in a static holder and shown again for later
 * calls. It holds a reference to its module, so liberaEditKardexCertificaciones has to run while
 * that module still exists.
 */
#include "recursos/widgets/kardex_certificaciones.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Field and column title, in display order. The first entry has a second role: kcMuestra puts the
// record count under it, so a reordering moves the count too.
const std::vector<std::pair<QString, QString>> kKcColumnas = {
    {QStringLiteral("KI_FEC_CER"), QStringLiteral("Fecha")},
    {QStringLiteral("CI_CODIGO"), QString::fromUtf8("Código")},
    {QStringLiteral("CI_NOMBRE"), QString::fromUtf8("Descripción")},
    {QStringLiteral("KI_FOLIO"), QStringLiteral("Folio")},
    {QStringLiteral("KI_APROBO"), QString::fromUtf8("Aprobó")},
    {QStringLiteral("VENCIMIENTO"), QStringLiteral("Vencimiento")},
};

// Here the certification's name comes from NOMBRE, where the list above uses CI_NOMBRE; the two
// data sets name it differently.
const std::vector<std::pair<QString, QString>> kKcProgramadas = {
    {QStringLiteral("KI_FEC_PRO"), QStringLiteral("Programado")},
    {QStringLiteral("CI_CODIGO"), QString::fromUtf8("Código")},
    {QStringLiteral("NOMBRE"), QString::fromUtf8("Certificación")},
    {QStringLiteral("KI_FEC_TOM"), QStringLiteral("Tomado")},
    {QStringLiteral("KI_CALIF_1"), QString::fromUtf8("Calificación #1")},
    {QStringLiteral("KI_CALIF_2"), QString::fromUtf8("Calificación #2")},
    {QStringLiteral("KI_CALIF_3"), QString::fromUtf8("Calificación #3")},
    {QStringLiteral("PC_OPCIONA"), QStringLiteral("Opcional")},
};

// Shows a history's data set in the screen's grid with the columns given and a count under the first.
void kcMuestra(BaseGridLectura &pantalla, VelaClientDataSet &ds,
               const std::vector<std::pair<QString, QString>> &columnas, bool &sumatoria)
{
    // The set is detached before it is attached, so a refresh, which passes the set already bound,
    // goes through the same binding as the first call.
    pantalla.dataSource()->setDataSet(nullptr);
    pantalla.dataSource()->setDataSet(&ds);
    pantalla.grid()->muestraSoloColumnas(columnas);
    // The count is created once per screen. The caller's flag turns true only when the grid has
    // columns: a first call that leaves 0 columns keeps it false, and a later call with columns
    // still creates the count.
    if (!sumatoria && pantalla.grid()->model()->columnCount() > 0) {
        sumatoria = true;
        pantalla.creaColumnaSumatoria(pantalla.grid()->tableModel()->columnOf(columnas.front().first), 0,
                                      QString(), TipoSumatoria::Registros);
    }
    pantalla.grid()->resizeColumnsToContents();
}

// The one dialog and the module it was built for. The module pointer is compared, not
// dereferenced, to tell whether the dialog can be used again.
struct KcForma
{
    // A QPointer turns null by itself if the dialog is destroyed elsewhere, so
    // abreEditKardexCertificaciones then builds a new one instead of using a dangling pointer.
    QPointer<EditKardexCertificaciones> forma;
    DmRecursos *dm = nullptr;
};

KcForma &kcForma()
{
    // A function static is built at the first call and lasts until the program ends, which is why
    // the dialog inside needs its own explicit release.
    static KcForma forma;
    return forma;
}

} // namespace

KardexCertificaciones::KardexCertificaciones(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Historial de Certificaciones"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(760, 420);
}

void KardexCertificaciones::conectaDatos()
{
    // Both the hook and its answer may be missing; the catalogue is then skipped and the history
    // still opens.
    if (m_dm.contexto().dataSetCatalogos) {
        if (VelaClientDataSet *catalogo =
                m_dm.contexto().dataSetCatalogos(QStringLiteral("cdsCertificaciones"))) {
            catalogo->conectar();
        }
    }
    VelaClientDataSet &ds = m_dm.cdsKarCertificaciones();
    ds.conectar();
    kcMuestra(*this, ds, kKcColumnas, m_sumatoria);
}

void KardexCertificaciones::refrescaDatos()
{
    // The rows are fetched again and then bound again. m_sumatoria keeps its value from the first
    // binding, so no second count is added.
    m_dm.cdsKarCertificaciones().refrescar();
    kcMuestra(*this, m_dm.cdsKarCertificaciones(), kKcColumnas, m_sumatoria);
}

void KardexCertificaciones::agregar()
{
    m_dm.cdsKarCertificaciones().agregar();
}

void KardexCertificaciones::borrar()
{
    m_dm.cdsKarCertificaciones().borrar();
    doBestFit();
}

void KardexCertificaciones::modificar()
{
    m_dm.cdsKarCertificaciones().modificar();
}

HisCertificacionesProg::HisCertificacionesProg(DmRecursos &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QStringLiteral("Historial de Certificaciones Programadas"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(760, 420);
}

void HisCertificacionesProg::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsHisCerProg();
    ds.conectar();
    // The date mask goes only to fields the set holds, so a set that lacks one of the two still
    // opens.
    for (const char *fecha : {"KI_FEC_PRO", "KI_FEC_TOM"}) {
        if (ds.findField(QLatin1String(fecha)) != nullptr) {
            ds.maskFecha(QLatin1String(fecha));
        }
    }
    kcMuestra(*this, ds, kKcProgramadas, m_sumatoria);
}

void HisCertificacionesProg::refrescaDatos()
{
    m_dm.cdsHisCerProg().refrescar();
    // The whole connection is repeated after the fetch, so the date masks are applied again to the
    // set's fields as well as the grid's columns.
    conectaDatos();
}

bool HisCertificacionesProg::puedeAgregar(QString &mensaje) const
{
    // The base answers first, so its message is the one shown when it refuses. When it allows, the
    // fixed message takes over; both paths return false.
    if (!BaseGridLectura::puedeAgregar(mensaje)) {
        return false;
    }
    mensaje = QStringLiteral("No Se Puede Agregar Certificaciones Programadas");
    return false;
}

bool HisCertificacionesProg::puedeBorrar(QString &mensaje) const
{
    // Same order as for adding: a refusal by the base keeps the base's message.
    if (!BaseGridLectura::puedeBorrar(mensaje)) {
        return false;
    }
    mensaje = QStringLiteral("No Se Pueden Borrar Certificaciones Programados");
    return false;
}

bool HisCertificacionesProg::puedeModificar(QString &mensaje) const
{
    // The base is not asked here, so this message is given whatever the state of the screen.
    mensaje = QStringLiteral("No se pueden modificar Certificaciones Programadas");
    return false;
}

EditKardexCertificaciones::EditKardexCertificaciones(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditKardexCertificaciones"));
    setWindowTitle(QStringLiteral("Certificaciones"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    // Three graders with two names each make 6. m_controles stores raw pointers to the characters
    // of these arrays, so they must live as long as the pairs and must not be changed; the reserve
    // keeps the elements in place while they are added.
    m_nombres.reserve(6);
    auto *caja = new QVBoxLayout(areaEdicion());
    auto *paginas = new QTabWidget(areaEdicion());
    paginas->setObjectName(QStringLiteral("paginas"));
    caja->addWidget(paginas);
    auto *generales = new QWidget(paginas);
    auto *forma = new QFormLayout(generales);
    // Registers the control under its field name, which is also its object name, and adds its
    // labelled row. Nothing is bound yet: conectaDatos walks m_controles for that. The label takes
    // the control's parent, so the control must already have the page or group where the row goes.
    const auto agrega = [&](QWidget *control, const char *campo, const QString &etiqueta, QFormLayout *f) {
        control->setObjectName(QLatin1String(campo));
        m_controles.emplace_back(control, campo);
        auto *label = new QLabel(etiqueta, control->parentWidget());
        label->setBuddy(control);
        f->addRow(label, control);
    };
    auto *fecha = new VelaDBFecha(generales);
    agrega(fecha, "KI_FEC_CER", QStringLiteral("&Fecha:"), forma);
    auto *codigo = new VelaDBKeyLookup(generales);
    codigo->setEditarSoloActivos(true);
    codigo->setMinimumWidth(340);
    agrega(codigo, "CI_CODIGO", QString::fromUtf8("&Código:"), forma);
    auto *folio = new VelaDBEdit(generales);
    agrega(folio, "KI_FOLIO", QStringLiteral("F&olio:"), forma);
    auto *renovar = new VelaDBNumero(generales);
    renovar->setMascaraNumerica(MascaraNumerica::mnDias);
    // The number shares its row with the word for days, so it is moved into a small container and
    // registered by hand instead of through agrega. Its entry in m_controles is what gets it bound
    // with the others.
    auto *filaRenovar = new QWidget(generales);
    auto *hRenovar = new QHBoxLayout(filaRenovar);
    hRenovar->setContentsMargins(0, 0, 0, 0);
    renovar->setParent(filaRenovar);
    hRenovar->addWidget(renovar);
    hRenovar->addWidget(new QLabel(QString::fromUtf8("días"), filaRenovar));
    hRenovar->addStretch();
    renovar->setObjectName(QStringLiteral("KI_RENOVAR"));
    m_controles.emplace_back(renovar, "KI_RENOVAR");
    auto *etiquetaRenovar = new QLabel(QStringLiteral("&Renovar cada:"), generales);
    etiquetaRenovar->setBuddy(renovar);
    forma->addRow(etiquetaRenovar, filaRenovar);
    auto *aprobo = new CheckTabla(QString(), generales);
    // The box stands for the texts S and N in the field, not for a boolean.
    aprobo->setValores(QStringLiteral("S"), QStringLiteral("N"));
    agrega(aprobo, "KI_APROBO", QString::fromUtf8("&Aprobó:"), forma);
    // Each pass makes one group with two fields; n = 2 gives KI_SINOD_2 and KI_CALIF_2.
    for (int n = 1; n <= 3; ++n) {
        auto *grupo = new QGroupBox(QStringLiteral("Certificación #%1").arg(n), generales);
        auto *fg = new QFormLayout(grupo);
        auto *nombre = new VelaDBEdit(grupo);
        nombre->setMinimumWidth(300);
        const QByteArray sinodal = QStringLiteral("KI_SINOD_%1").arg(n).toLatin1();
        const QByteArray calificacion = QStringLiteral("KI_CALIF_%1").arg(n).toLatin1();
        m_nombres.push_back(sinodal);
        m_nombres.push_back(calificacion);
        // The pointer is taken from the member array, because the local names end with this pass.
        // After the two pushes of n = 2 there are 4 entries, so size() - 2 is index 2, the
        // grader's name, and back() is index 3, the score.
        agrega(nombre, m_nombres[m_nombres.size() - 2].constData(), QStringLiteral("Nombre:"), fg);
        auto *nota = new VelaDBNumero(grupo);
        nota->setMascaraNumerica(MascaraNumerica::mnPesos);
        agrega(nota, m_nombres.back().constData(), QString::fromUtf8("Calificación:"), fg);
        forma->addRow(grupo);
    }
    paginas->addTab(generales, QStringLiteral("Generales"));
    auto *observaciones = new QWidget(paginas);
    auto *cajaObs = new QVBoxLayout(observaciones);
    auto *memo = new MemoTabla(observaciones);
    memo->setObjectName(QStringLiteral("KI_OBSERVA"));
    m_controles.emplace_back(memo, "KI_OBSERVA");
    cajaObs->addWidget(memo);
    paginas->addTab(observaciones, QStringLiteral("Observaciones"));
    paginas->setCurrentIndex(0);
    setFirstControl(fecha);
    resize(520, 560);
}

void EditKardexCertificaciones::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsKarCertificaciones();
    ds.conectar();
    dataSource()->setDataSet(&ds);
    // The hook hands out a general data set, while the code control needs a lookup one. With no
    // hook, no answer or another type this stays null, and the control is given no catalogue.
    VelaLookupDataSet *catalogo = nullptr;
    if (m_dm.contexto().dataSetCatalogos) {
        catalogo = dynamic_cast<VelaLookupDataSet *>(
            m_dm.contexto().dataSetCatalogos(QStringLiteral("cdsCertificaciones")));
    }
    if (catalogo != nullptr) {
        catalogo->conectar();
    }
    for (const auto &[control, campo] : m_controles) {
        const QString nombre = QLatin1String(campo);
        // A field the server does not keep cannot be typed into.
        control->setEnabled(ds.findField(nombre) != nullptr);
        // The controls are held as plain widgets, so the type is recovered before binding. A
        // control of a type without a branch here would be enabled but not bound to its field.
        if (auto *c = dynamic_cast<VelaDBFecha *>(control)) {
            c->setDataSource(dataSource());
            c->setDataField(nombre);
        } else if (auto *c = dynamic_cast<VelaDBKeyLookup *>(control)) {
            c->setLookupDataset(catalogo);
            c->setDataSource(dataSource());
            c->setDataField(nombre);
        } else if (auto *c = dynamic_cast<VelaDBNumero *>(control)) {
            c->setDataSource(dataSource());
            c->setDataField(nombre);
        } else if (auto *c = dynamic_cast<VelaDBEdit *>(control)) {
            c->setDataSource(dataSource());
            c->setDataField(nombre);
        } else if (auto *c = dynamic_cast<CheckTabla *>(control)) {
            c->setDataSource(dataSource());
            c->setDataField(nombre);
        } else if (auto *c = dynamic_cast<MemoTabla *>(control)) {
            c->setDataSource(dataSource());
            c->setDataField(nombre);
        }
    }
}

bool abreEditKardexCertificaciones(DmRecursos &dm)
{
    KcForma &f = kcForma();
    // A dialog is used again only for the same module. For another one the old dialog is deleted
    // first, since it keeps a reference to the module it was built with; deleting a null pointer
    // does nothing.
    if (f.forma.isNull() || f.dm != &dm) {
        delete f.forma.data();
        f.forma = new EditKardexCertificaciones(dm);
        f.dm = &dm;
        registraFormaDeAplicacion(f.forma.data());
    }
    // The dialog's result is dropped: the function returns true whether the user saved or
    // cancelled.
    ejecutaModal(*f.forma);
    return true;
}

void liberaEditKardexCertificaciones()
{
    KcForma &f = kcForma();
    // With no dialog this deletes nothing, so a repeated call has no effect. Clearing the holder
    // makes the next opening build a new dialog.
    delete f.forma.data();
    f.forma = nullptr;
    f.dm = nullptr;
}

} // namespace cardo
