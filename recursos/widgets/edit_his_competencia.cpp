#include "recursos/widgets/edit_his_competencia.h"

#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_text_box.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

constexpr int kAyudaCompetencia = 10020280;
constexpr int kComentarioMaximo = 255;

QLabel *hcEtiqueta(const QString &texto, QWidget *control, QWidget *parent)
{
    auto *etiqueta = new QLabel(texto, parent);
    etiqueta->setBuddy(control);
    return etiqueta;
}

VelaLookupDataSet *ehcCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    return dynamic_cast<VelaLookupDataSet *>(
        c.dataSetCatalogos ? c.dataSetCatalogos(QString::fromLatin1(nombre)) : nullptr);
}

} // namespace

EditHisCompetenciaBase::EditHisCompetenciaBase(DmRecursos &dm, const char *nombre, const char *caption,
                                               const char *etiquetaNivel, const char *campoFecha,
                                               const char *campoComentario, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_campoFecha(QString::fromLatin1(campoFecha))
    , m_campoComentario(QString::fromLatin1(campoComentario))
{
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyudaCompetencia);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout();
    forma->setVerticalSpacing(4);
    vertical->addLayout(forma);

    m_competencia = new VelaDBKeyLookup(area);
    m_competencia->setObjectName(QStringLiteral("CC_CODIGO"));
    forma->addRow(hcEtiqueta(QStringLiteral("&Competencia:"), m_competencia, area), m_competencia);
    m_nivel = new VelaDBKeyLookup(area);
    m_nivel->setObjectName(QStringLiteral("NC_NIVEL"));
    forma->addRow(hcEtiqueta(QString::fromUtf8(etiquetaNivel), m_nivel, area), m_nivel);
    m_fecha = new VelaDBFecha(area);
    m_fecha->setObjectName(m_campoFecha);
    forma->addRow(hcEtiqueta(QStringLiteral("&Fecha:"), m_fecha, area), m_fecha);
    m_comentario = new VelaDBEdit(area);
    m_comentario->setObjectName(m_campoComentario);
    m_comentario->setMaxLength(kComentarioMaximo);
    forma->addRow(hcEtiqueta(QStringLiteral("C&omentario:"), m_comentario, area), m_comentario);
    m_revision = new VelaDBTextBox(area);
    m_revision->setObjectName(QStringLiteral("RC_FEC_INI"));
    forma->addRow(QString::fromUtf8("Revisión del:"), m_revision);
    m_usuario = new VelaDBTextBox(area);
    m_usuario->setObjectName(QStringLiteral("US_DESCRIP"));
    forma->addRow(QString::fromUtf8("Modificó:"), m_usuario);
    vertical->addStretch(1);

    setFirstControl(m_competencia);
    resize(520, 270);

    // A competency accepted, or a row shown, offers that competency's levels.
    connect(m_competencia, &VelaKeyLookup::validKey, this, [this] { filtraNiveles(); });
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("CC_CODIGO")) {
            filtraNiveles();
        }
    });
}

EditHisCompetenciaBase::~EditHisCompetenciaBase()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

void EditHisCompetenciaBase::filtraNiveles()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CC_CODIGO")) : nullptr;
    const QString codigo = f != nullptr ? f->asString().trimmed() : m_competencia->llave().trimmed();
    m_nivel->setFiltro(QStringLiteral("CC_CODIGO = %1").arg(agregaApostrofes(codigo)));
}

void EditHisCompetenciaBase::conectaDatos()
{
    if (m_dm.sistema() != nullptr) {
        m_dm.sistema()->conectaUsuarios();
    }
    VelaLookupDataSet *competencias = ehcCatalogo(m_dm, "cdsCompetencias");
    if (competencias != nullptr) {
        competencias->conectar();
    }
    m_competencia->setLookupDataset(competencias);
    m_nivel->setLookupDataset(ehcCatalogo(m_dm, "cdsCompNiveles"));
    VelaClientDataSet &h = historia();
    h.conectar();
    dataSource()->setDataSet(&h);
    m_competencia->setDataSource(dataSource());
    m_competencia->setDataField(QStringLiteral("CC_CODIGO"));
    m_nivel->setDataSource(dataSource());
    m_nivel->setDataField(QStringLiteral("NC_NIVEL"));
    m_fecha->setDataSource(dataSource());
    m_fecha->setDataField(m_campoFecha);
    m_comentario->setDataSource(dataSource());
    m_comentario->setDataField(m_campoComentario);
    m_revision->setDataSource(dataSource());
    m_revision->setDataField(QStringLiteral("RC_FEC_INI"));
    m_usuario->setDataSource(dataSource());
    m_usuario->setDataField(QStringLiteral("US_DESCRIP"));
    filtraNiveles();
}

EditHisCompetencia::EditHisCompetencia(DmRecursos &dm, QWidget *parent)
    : EditHisCompetenciaBase(dm, "EditHisCompetencia", "Competencia del Empleado", "&Nivel:", "ECC_FECHA",
                             "ECC_COMENT", parent)
{}

VelaClientDataSet &EditHisCompetencia::historia() const
{
    return m_dm.cdsHisCompeten();
}

EditHisEvaluaComp::EditHisEvaluaComp(DmRecursos &dm, QWidget *parent)
    : EditHisCompetenciaBase(dm, "EditHisEvaluaComp", "Evaluación de Competencia",
                             "&Nivel Alcanzado:", "EC_FECHA", "EC_COMENT", parent)
{}

VelaClientDataSet &EditHisEvaluaComp::historia() const
{
    return m_dm.cdsHisCompEvalua();
}

} // namespace cardo
