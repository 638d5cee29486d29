#include "ui/tablas/importa_sub_cuentas.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringDecoder>

namespace cardo {

namespace {

// The catalog does not save each row on its own while the import writes it: the import is
// sent once, or not at all.
class ImportaSinGrabar final
{
public:
    explicit ImportaSinGrabar(ClientDataSet &ds)
        : m_ds(ds)
        , m_afterPost(ds.events().afterPost)
    {
        ds.events().afterPost = nullptr;
    }
    ~ImportaSinGrabar() { m_ds.events().afterPost = m_afterPost; }
    ImportaSinGrabar(const ImportaSinGrabar &) = delete;
    ImportaSinGrabar &operator=(const ImportaSinGrabar &) = delete;

private:
    ClientDataSet &m_ds;
    DataSetEvents::Notify m_afterPost;
};

} // namespace

std::function<QString()> &ImportaSubCuentas::pideArchivo()
{
    static std::function<QString()> pide = [] {
        return QFileDialog::getOpenFileName(
            nullptr, QString(), QStringLiteral("*.cds"),
            QStringLiteral("Archivos Temporales (*.cds);;Ascii Delimitado (*.txt)"));
    };
    return pide;
}

void ImportaSubCuentas::importaAscii(const QString &archivo)
{
    QFile file(archivo);
    if (!QFileInfo::exists(archivo) || !file.open(QIODevice::ReadOnly)) {
        dialogoError(QStringLiteral("Error"), QStringLiteral("El Archivo %1 No Existe").arg(archivo), 0);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty()) {
        dialogoError(QStringLiteral("Error"), QString::fromUtf8("El archivo %1 está vacío.").arg(archivo), 0);
        return;
    }
    std::vector<Par> pares;
    QStringList malos;
    const QList<QByteArray> lineas = bytes.split('\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QByteArray linea = lineas[i];
        if (linea.endsWith('\r')) {
            linea.chop(1);
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = decoder.decode(linea);
        if (decoder.hasError()) {
            malos.append(QString::fromUtf8("Renglón %1: el texto no está en UTF-8").arg(i + 1));
            continue;
        }
        if (i == 0 && texto.startsWith(QChar(0xFEFF))) {
            texto.remove(0, 1);
        }
        const qsizetype coma = texto.indexOf(u',');
        if (coma < 0) {
            continue;
        }
        pares.push_back({int(i + 1), texto.left(coma), texto.mid(coma + 1)});
    }
    malos.append(revisa(pares));
    if (!malos.isEmpty()) {
        dialogoError(QStringLiteral("Error"),
                     QString::fromUtf8("El archivo %1 no fué importado:\n").arg(archivo) + malos.join(u'\n'),
                     0);
        return;
    }
    aplica(pares, archivo);
}

void ImportaSubCuentas::importaDataset(const QString &archivo)
{
    if (!QFileInfo::exists(archivo)) {
        dialogoError(QStringLiteral("Error"), QStringLiteral("El archivo %1 no existe").arg(archivo), 0);
        return;
    }
    ClientDataSet importar;
    importar.loadFromFile(archivo);
    std::vector<Par> pares;
    if (importar.fieldCount() > 0) {
        const Field &subCuenta = importar.field(QStringLiteral("SUBCUENTA"));
        int renglon = 1;
        for (importar.first(); !importar.eof(); importar.next()) {
            pares.push_back({renglon++, importar.fieldAt(0).asString(), subCuenta.asString()});
        }
    }
    const QStringList malos = revisa(pares);
    if (!malos.isEmpty()) {
        dialogoError(QStringLiteral("Error"),
                     QString::fromUtf8("El archivo %1 no fué importado:\n").arg(archivo) + malos.join(u'\n'),
                     0);
        return;
    }
    aplica(pares, archivo);
}

QStringList ImportaSubCuentas::revisa(const std::vector<Par> &pares) const
{
    QStringList malos;
    const Field *campo = dataSetCatalogo->findField(campoSubCuenta);
    if (campo == nullptr) {
        throw Error(QStringLiteral("El catálogo no tiene el campo %1").arg(campoSubCuenta));
    }
    const int ancho = campo->size();
    for (const Par &p : pares) {
        if (p.codigo.isEmpty()) {
            malos.append(QString::fromUtf8("Renglón %1: falta el código").arg(p.renglon));
        } else if (ancho > 0 && p.subCuenta.size() > ancho) {
            malos.append(QString::fromUtf8("Renglón %1: la subcuenta de %2 tiene más de %3 caracteres")
                             .arg(p.renglon)
                             .arg(p.codigo)
                             .arg(ancho));
        }
    }
    return malos;
}

void ImportaSubCuentas::aplica(const std::vector<Par> &pares, const QString &archivo)
{
    VelaClientDataSet &ds = *dataSetCatalogo;
    ds.postData();
    if (ds.changeCount() > 0) {
        ds.enviar();
    }
    {
        const ImportaSinGrabar sinGrabar(ds);
        ds.disableControls();
        try {
            for (const Par &p : pares) {
                if (!ds.locate(campoCodigo, p.codigo)) {
                    continue;
                }
                ds.edit();
                ds.field(campoSubCuenta).setAsString(p.subCuenta);
                try {
                    ds.post();
                } catch (const Error &e) {
                    throw Error(QString::fromUtf8("Renglón %1: %2").arg(p.renglon).arg(e.message()));
                }
            }
        } catch (const Error &e) {
            if (ds.isEditing()) {
                ds.cancel();
            }
            ds.cancelUpdates();
            ds.enableControls();
            dialogoError(QStringLiteral("Error"),
                         QString::fromUtf8("El archivo %1 no fué importado:\n").arg(archivo) + e.message(),
                         0);
            return;
        }
        ds.enableControls();
    }
    if (ds.changeCount() > 0) {
        ds.enviar();
    }
    dialogoInformacion(QString(), QString::fromUtf8("El archivo %1 fué importado.").arg(archivo), 0);
}

void importaSubCuentasArchivo(VelaClientDataSet &dataSet, const QString &campoCodigo,
                              const QString &campoSubCuenta)
{
    const QString archivo = ImportaSubCuentas::pideArchivo() ? ImportaSubCuentas::pideArchivo()() : QString();
    if (archivo.isEmpty()) {
        return;
    }
    ImportaSubCuentas importa;
    importa.campoCodigo = campoCodigo;
    importa.campoSubCuenta = campoSubCuenta;
    importa.dataSetCatalogo = &dataSet;
    if (archivo.contains(QStringLiteral("cds"))) {
        importa.importaDataset(archivo);
    } else {
        importa.importaAscii(archivo);
    }
}

} // namespace cardo
