/*
 * Browses the images of the active employee, one record at a time. The buttons move the cursor of
 * cdsEmpFoto, the bound boxes follow through the data source, and its dataChanged signal makes
 * cargaFoto decode the blob into the label. Connecting and refreshing reattach the data set and
 * load the picture directly. Adding and modifying go to the data set when an edit dialog is
 * available, and show a message otherwise.
 */
#include "recursos/widgets/emp_foto.h"

#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/registros_personales.h"
#include "recursos/widgets/base_empleado.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

EmpFoto::EmpFoto(DmRecursos &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8("Foto e Imágenes"));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(640, 460);
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *arriba = new QHBoxLayout();
    // The first text of each pair becomes the object name, which navegador uses as its key. It has
    // to match the names in the connect calls below letter for letter, or findChild returns null.
    const std::pair<const char *, const char *> botones[] = {
        {"Primero", "|<"}, {"Anterior", "<"}, {"Siguiente", ">"}, {"UItimo", ">|"}};
    for (const auto &[nombre, texto] : botones) {
        auto *b = new QPushButton(QString::fromLatin1(texto), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromLatin1(nombre));
        b->setFixedWidth(36);
        arriba->addWidget(b);
    }
    auto *capturar = new QPushButton(QStringLiteral("Capturar"), areaCliente());
    capturar->setObjectName(QStringLiteral("btnCapturar"));
    capturar->setToolTip(QStringLiteral("Capturar Imagen Desde Video"));
    arriba->addStretch(1);
    arriba->addWidget(capturar);
    vertical->addLayout(arriba);
    auto *forma = new QFormLayout();
    for (const auto &[campo, etiqueta] :
         {std::pair{"IM_TIPO", "Tipo:"}, std::pair{"IM_OBSERVA", "Observaciones:"}}) {
        auto *c = new VelaDBTextBox(areaCliente());
        c->setObjectName(QString::fromLatin1(campo));
        c->setDataSource(dataSource());
        c->setDataField(QString::fromLatin1(campo));
        forma->addRow(QString::fromUtf8(etiqueta), c);
    }
    vertical->addLayout(forma);
    m_foto = new QLabel(areaCliente());
    m_foto->setObjectName(QStringLiteral("FOTO"));
    m_foto->setFrameShape(QFrame::Box);
    m_foto->setScaledContents(true);
    m_foto->setMinimumSize(240, 240);
    vertical->addWidget(m_foto, 1);

    VelaClientDataSet &ds = m_dm.cdsEmpFoto();
    // Builds the slot for one button from a pointer to the cursor method, so the four share one
    // check: on an inactive data set a click does nothing.
    const auto mueve = [this, &ds](void (ClientDataSet::*paso)()) {
        return enSlot(this, [&ds, paso] {
            if (ds.isActive()) {
                (ds.*paso)();
            }
        });
    };
    connect(navegador("Primero"), &QPushButton::clicked, this, mueve(&ClientDataSet::first));
    connect(navegador("Anterior"), &QPushButton::clicked, this, mueve(&ClientDataSet::prior));
    connect(navegador("Siguiente"), &QPushButton::clicked, this, mueve(&ClientDataSet::next));
    connect(navegador("UItimo"), &QPushButton::clicked, this, mueve(&ClientDataSet::last));
    connect(capturar, &QPushButton::clicked, this,
            enSlot(this, [this] { RegistrosPersonales(m_dm).obtenerFotografia(); }));
    // Decoding an image is costly next to refreshing a text, so a notice that names a field does
    // not reload the picture.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr) {
            cargaFoto();
        }
    });
}

// Qt drops connections to this object in the QObject destructor, which runs after this class is
// already gone. A signal arriving in between would call cargaFoto on a half destroyed object, so
// the link is cut here first.
EmpFoto::~EmpFoto()
{
    disconnect(dataSource(), nullptr, this, nullptr);
}

QPushButton *EmpFoto::navegador(const char *nombre) const
{
    return findChild<QPushButton *>(QString::fromLatin1(nombre));
}

void EmpFoto::conectaDatos()
{
    m_dm.cdsEmpFoto().conectar();
    // Detaching first makes the next call a real change of data set even when this same one was
    // already attached. The explicit cargaFoto that follows means the picture does not depend on a
    // signal.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_dm.cdsEmpFoto());
    cargaFoto();
}

void EmpFoto::refrescaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsEmpFoto();
    ds.refrescar();
    // After fetching again, the view starts from the first image.
    ds.first();
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    cargaFoto();
}

// An inactive or empty set, a missing or null IM_BLOB, or a decode that delivers nothing all leave
// imagen null. The label is then emptied, so the previous employee's photo does not remain on
// screen.
void EmpFoto::cargaFoto()
{
    VelaClientDataSet &ds = m_dm.cdsEmpFoto();
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QStringLiteral("IM_BLOB")) : nullptr;
    QImage imagen;
    if (f != nullptr && !f->isNull()) {
        atrapaError(windowTitle(), [&] { imagen = cargaFotoDeCampo(f->asBytes()); });
    }
    m_foto->setPixmap(imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen));
}

// True when an edit opener is registered and hayEdicion accepts this data set's name. An unset
// hayEdicion counts as acceptance.
bool EmpFoto::conDialogo() const
{
    const EstadoRegistrosPersonales &e = m_dm.estado<EstadoRegistrosPersonales>();
    return e.abreEdicion && (!e.hayEdicion || e.hayEdicion(m_dm.cdsEmpFoto().name()));
}

// The check comes before the data set is touched, so without a dialog no new record is begun that
// the user could not fill in.
void EmpFoto::agregar()
{
    if (!conDialogo()) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    m_dm.cdsEmpFoto().agregar();
}

void EmpFoto::modificar()
{
    if (!conDialogo()) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    m_dm.cdsEmpFoto().modificar();
}

// Needs no edit dialog, so conDialogo is not consulted.
void EmpFoto::borrar()
{
    m_dm.cdsEmpFoto().borrar();
}

} // namespace cardo
