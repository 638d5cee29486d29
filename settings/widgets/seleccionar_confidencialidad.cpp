#include "settings/widgets/seleccionar_confidencialidad.h"

#include "foundation/text_utils.h"

#include <QColor>
#include <QListWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kSeleccionarConfidenCaption = "Seleccione Confidencialidad";

// The code of a line "code=description": the text before the first "=", trimmed; empty without "=".
QString seleccionarConfidenCodigo(const QString &linea)
{
    const qsizetype igual = linea.indexOf(u'=');
    return igual < 0 ? QString() : linea.left(igual).trimmed();
}

} // namespace

SeleccionarConfidencialidad::SeleccionarConfidencialidad(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("SeleccionarConfidencialidad"));
    setWindowTitle(QString::fromUtf8(kSeleccionarConfidenCaption));
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("CM_NIVEL0_DevEx"));
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_lista);
    resize(300, 260);
}

void SeleccionarConfidencialidad::preparaLista(const QString &actuales, const QStringList &valores,
                                               bool catalogo, const QString &confidencialidadEmpresa)
{
    const QString textoActuales = actuales.trimmed();
    const QStringList registro = textoActuales.isEmpty() ? QStringList() : splitCommaText(textoActuales);
    QStringList empresa;
    if (catalogo) {
        const QString textoEmpresa = confidencialidadEmpresa.trimmed();
        empresa = textoEmpresa.isEmpty() ? QStringList() : splitCommaText(textoEmpresa);
    }
    m_lista->clear();
    for (const QString &linea : valores) {
        auto *item = new QListWidgetItem(linea, m_lista);
        const QString codigo = seleccionarConfidenCodigo(linea);
        const bool marcado = !registro.isEmpty() && registro.contains(codigo, Qt::CaseInsensitive);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        const bool habilitado =
            !catalogo || empresa.isEmpty() || empresa.contains(codigo, Qt::CaseInsensitive);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (habilitado) {
            flags |= Qt::ItemIsEnabled;
        } else {
            // The skin gives the lists one text colour; a level that cannot change is told apart.
            item->setForeground(QColor(0x9A, 0x92, 0xA8));
        }
        item->setFlags(flags);
    }
    if (m_lista->count() > 0) {
        m_lista->setCurrentRow(0);
    }
}

QString SeleccionarConfidencialidad::elegidos() const
{
    QStringList codigos;
    for (int i = 0; i < m_lista->count(); ++i) {
        const QListWidgetItem *item = m_lista->item(i);
        if (item->checkState() == Qt::Checked) {
            codigos.append(seleccionarConfidenCodigo(item->text()));
        }
    }
    return codigos.join(u',');
}

QString SeleccionarConfidencialidad::getConfidencialidad(const QString &actuales, const QStringList &valores,
                                                         bool catalogo,
                                                         const QString &confidencialidadEmpresa)
{
    preparaLista(actuales, valores, catalogo, confidencialidadEmpresa);
    return ejecutaModal(*this) == mrOk ? elegidos() : actuales;
}

QString SeleccionarConfidencialidad::selecciona(const QString &actuales, const QStringList &valores,
                                                bool catalogo, const QString &confidencialidadEmpresa)
{
    SeleccionarConfidencialidad dialogo;
    return dialogo.getConfidencialidad(actuales, valores, catalogo, confidencialidadEmpresa);
}

} // namespace cardo
