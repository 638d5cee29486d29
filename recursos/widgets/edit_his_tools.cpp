#include "recursos/widgets/edit_his_tools.h"

#include "recursos/plazas.h"
#include "recursos/widgets/edit_plaza.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/formas_empleado.h"
#include "recursos/widgets/kardex_certificaciones.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/tablas/check_tabla.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEditHisToolsCaption = "Entrega de Herramienta";
const char *const kEditHisToolsFecha = "&Fecha:";
const char *const kEditHisToolsHerramienta = "&Herramienta:";
const char *const kEditHisToolsReferencia = "&Referencia:";
const char *const kEditHisToolsTalla = "&Talla:";
const char *const kEditHisToolsComenta = "Obser&vaciones:";
const char *const kEditHisToolsDevolucion = " Devolución ";
const char *const kEditHisToolsRegreso = "Re&gresó:";
const char *const kEditHisToolsFechaFin = "Fech&a:";
const char *const kEditHisToolsMotivo = "&Motivo:";
constexpr int kEditHisToolsComentaMaximo = 40;

QLabel *editHisToolsEtiqueta(const char *texto, QWidget *control, QWidget *parent)
{
    auto *etiqueta = new QLabel(QString::fromUtf8(texto), parent);
    etiqueta->setBuddy(control);
    return etiqueta;
}

struct EditHisToolsForma
{
    QPointer<EditHisTools> forma;
    DmRecursos *dm = nullptr;
};

EditHisToolsForma &editHisToolsForma()
{
    static EditHisToolsForma forma;
    return forma;
}

} // namespace

EditHisTools::EditHisTools(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditHisTools"));
    setWindowTitle(QString::fromUtf8(kEditHisToolsCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout();
    forma->setVerticalSpacing(4);
    vertical->addLayout(forma);

    m_fechaIni = new VelaDBFecha(area);
    m_fechaIni->setObjectName(QStringLiteral("KT_FEC_INI"));
    forma->addRow(editHisToolsEtiqueta(kEditHisToolsFecha, m_fechaIni, area), m_fechaIni);
    m_herramienta = new VelaDBKeyLookup(area);
    m_herramienta->setObjectName(QStringLiteral("TO_CODIGO"));
    forma->addRow(editHisToolsEtiqueta(kEditHisToolsHerramienta, m_herramienta, area), m_herramienta);
    m_referencia = new VelaDBEdit(area);
    m_referencia->setObjectName(QStringLiteral("KT_REFEREN"));
    forma->addRow(editHisToolsEtiqueta(kEditHisToolsReferencia, m_referencia, area), m_referencia);
    m_talla = new VelaDBKeyLookup(area);
    m_talla->setObjectName(QStringLiteral("KT_TALLA"));
    m_talla->setOpcional(true);
    forma->addRow(editHisToolsEtiqueta(kEditHisToolsTalla, m_talla, area), m_talla);
    m_comenta = new VelaDBEdit(area);
    m_comenta->setObjectName(QStringLiteral("KT_COMENTA"));
    m_comenta->setMaxLength(kEditHisToolsComentaMaximo);
    forma->addRow(editHisToolsEtiqueta(kEditHisToolsComenta, m_comenta, area), m_comenta);

    auto *grupo = new QGroupBox(QString::fromUtf8(kEditHisToolsDevolucion), area);
    grupo->setObjectName(QStringLiteral("Devolucion"));
    auto *formaGrupo = new QFormLayout(grupo);
    formaGrupo->setVerticalSpacing(4);
    // Bound to the "held" flag: checked (the tool came back) is "N".
    m_regreso = new CheckTabla(QString(), grupo);
    m_regreso->setValores(QStringLiteral("N"), QStringLiteral("S"));
    m_regreso->setObjectName(QStringLiteral("KT_ACTIVO"));
    formaGrupo->addRow(editHisToolsEtiqueta(kEditHisToolsRegreso, m_regreso, grupo), m_regreso);
    m_fechaFin = new VelaDBFecha(grupo);
    m_fechaFin->setObjectName(QStringLiteral("KT_FEC_FIN"));
    m_fechaFinLabel = editHisToolsEtiqueta(kEditHisToolsFechaFin, m_fechaFin, grupo);
    formaGrupo->addRow(m_fechaFinLabel, m_fechaFin);
    m_motivo = new VelaDBKeyLookup(grupo);
    m_motivo->setObjectName(QStringLiteral("KT_MOT_FIN"));
    m_motivoLabel = editHisToolsEtiqueta(kEditHisToolsMotivo, m_motivo, grupo);
    formaGrupo->addRow(m_motivoLabel, m_motivo);
    vertical->addWidget(grupo);
    vertical->addStretch(1);

    setFirstControl(m_fechaIni);
    resize(430, 330);

    connect(m_regreso, &QCheckBox::clicked, this, &EditHisTools::regresoClick);
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *field) {
        if (field == nullptr) {
            habilitaDevolucion();
        }
    });
    connect(dataSource(), &DataSource::dataSetReplaced, this, &EditHisTools::habilitaDevolucion);
}

void EditHisTools::conectaDatos()
{
    const auto conecta = [](VelaLookupDataSet *lookup, VelaDBKeyLookup *control) {
        if (lookup != nullptr) {
            lookup->conectar();
        }
        control->setLookupDataset(lookup);
    };
    conecta(m_dm.motivosLookup(), m_motivo);
    conecta(m_dm.tallasLookup(), m_talla);
    conecta(m_dm.toolsLookup(), m_herramienta);
    m_dm.conectaHisTools();
    dataSource()->setDataSet(&m_dm.cdsHisTools());
    m_fechaIni->setDataSource(dataSource());
    m_fechaIni->setDataField(QStringLiteral("KT_FEC_INI"));
    m_herramienta->setDataSource(dataSource());
    m_herramienta->setDataField(QStringLiteral("TO_CODIGO"));
    m_referencia->setDataSource(dataSource());
    m_referencia->setDataField(QStringLiteral("KT_REFEREN"));
    m_talla->setDataSource(dataSource());
    m_talla->setDataField(QStringLiteral("KT_TALLA"));
    m_comenta->setDataSource(dataSource());
    m_comenta->setDataField(QStringLiteral("KT_COMENTA"));
    m_regreso->setDataSource(dataSource());
    m_regreso->setDataField(QStringLiteral("KT_ACTIVO"));
    m_fechaFin->setDataSource(dataSource());
    m_fechaFin->setDataField(QStringLiteral("KT_FEC_FIN"));
    m_motivo->setDataSource(dataSource());
    m_motivo->setDataField(QStringLiteral("KT_MOT_FIN"));
    habilitaDevolucion();
}

void EditHisTools::habilitaDevolucion()
{
    const bool regreso = m_regreso->isChecked();
    m_fechaFin->setEnabled(regreso);
    m_fechaFinLabel->setEnabled(regreso);
    m_motivo->setEnabled(regreso);
    m_motivoLabel->setEnabled(regreso);
}

void EditHisTools::regresoClick()
{
    habilitaDevolucion();
    ClientDataSet &ds = m_dm.cdsHisTools();
    const bool editando = ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
    if (m_regreso->isChecked() && editando) {
        const ContextoRecursos &c = m_dm.contexto();
        ds.field(QStringLiteral("KT_FEC_FIN")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        VelaLookupDataSet *motivos = m_dm.motivosLookup();
        if (motivos != nullptr && motivos->isActive() && !motivos->isEmpty()) {
            motivos->first();
            ds.field(QStringLiteral("KT_MOT_FIN"))
                .setAsString(motivos->field(motivos->lookupKeyField()).asString());
        }
    }
    if (m_regreso->hasFocus()) {
        focusNextPrevChild(!(QApplication::keyboardModifiers() & Qt::ShiftModifier));
    }
}

void instalaEdicionRecursos(DmRecursos &dm)
{
    dm.abreEdicionHisTools = [&dm] {
        EditHisToolsForma &f = editHisToolsForma();
        if (f.forma.isNull() || f.dm != &dm) {
            delete f.forma.data();
            f.forma = new EditHisTools(dm);
            f.dm = &dm;
            registraFormaDeAplicacion(f.forma.data());
        }
        ejecutaModal(*f.forma);
    };
    dm.estado<EstadoPlazas>().abreEdicionPlaza = [&dm] { abreEditPlaza(dm); };
}

void liberaEdicionRecursos()
{
    liberaFormasEmpleado();
    liberaEditKardexCertificaciones();
    liberaEditPlaza();
    EditHisToolsForma &f = editHisToolsForma();
    delete f.forma.data();
    f.forma = nullptr;
    f.dm = nullptr;
}

} // namespace cardo
