#include "ui/tablas/importa_sub_cuentas.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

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
    // The rows written, by line, to tell the refused ones after the send.
    std::vector<std::pair<const Par *, RecordId>> escritos;
    escritos.reserve(pares.size());
    // The file's codes by key, the last line of a code giving its sub-account; one walk over the
    // catalogue finds the row of each, so no line searches the catalogue.
    QHash<QString, std::size_t> porCodigo;
    porCodigo.reserve(qsizetype(pares.size()));
    for (std::size_t i = 0; i < pares.size(); ++i) {
        porCodigo.insert(pares[i].codigo, i);
    }
    std::vector<bool> hallados(pares.size(), false);
    {
        const ImportaSinGrabar sinGrabar(ds);
        const ClientDataSet::ControlsDisabled sinControles(ds);
        struct Destino
        {
            int renglon; // 1-based position in the catalogue's view
            RecordId id;
            std::size_t par;
        };
        std::vector<Destino> destinos;
        destinos.reserve(pares.size());
        const Field &codigo = ds.field(campoCodigo);
        int renglon = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            ++renglon;
            if (const auto it = porCodigo.constFind(codigo.asString()); it != porCodigo.constEnd()) {
                destinos.push_back({renglon, ds.bookmark(), *it});
            }
        }
        Field &subCuenta = ds.field(campoSubCuenta);
        try {
            for (const Destino &d : destinos) {
                const Par &p = pares[d.par];
                // By position while the view keeps its order; by bookmark once a post moved a row.
                ds.setRecNo(d.renglon);
                if (ds.bookmark() != d.id) {
                    ds.gotoBookmark(d.id);
                }
                ds.edit();
                subCuenta.setAsString(p.subCuenta);
                try {
                    ds.post();
                } catch (const Error &e) {
                    throw Error(QString::fromUtf8("Renglón %1: %2").arg(p.renglon).arg(e.message()));
                }
                escritos.emplace_back(&p, d.id);
            }
        } catch (const Error &e) {
            if (ds.isEditing()) {
                ds.cancel();
            }
            ds.cancelUpdates();
            dialogoError(QStringLiteral("Error"),
                         QString::fromUtf8("El archivo %1 no fué importado:\n").arg(archivo) + e.message(),
                         0);
            return;
        }
        for (const Destino &d : destinos) {
            hallados[d.par] = true;
        }
    }
    QStringList sinRenglon;
    for (const Par &p : pares) {
        if (!hallados[porCodigo.value(p.codigo)]) {
            sinRenglon.append(
                QString::fromUtf8("Renglón %1: el código %2 no está en el catálogo").arg(p.renglon).arg(p.codigo));
        }
    }
    if (ds.changeCount() > 0) {
        ds.enviar();
    }
    // What the server refused stays pending: named, and taken back so the catalogue shows what
    // the server holds.
    QStringList rechazados;
    if (ds.changeCount() > 0) {
        const ClientDataSet::ControlsDisabled sinControles(ds);
        // The rows written, found in one walk as well.
        QHash<RecordId, const Par *> porId;
        porId.reserve(qsizetype(escritos.size()));
        for (const auto &[par, id] : escritos) {
            porId.insert(id, par);
        }
        std::vector<std::pair<int, RecordId>> lugares;
        std::vector<const Par *> porLinea;
        int renglon = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            ++renglon;
            if (porId.contains(ds.bookmark())) {
                lugares.emplace_back(renglon, ds.bookmark());
            }
        }
        for (const auto &[lugar, id] : lugares) {
            ds.setRecNo(lugar);
            if (ds.bookmark() != id) {
                ds.gotoBookmark(id);
            }
            const Par *par = porId.value(id);
            const QString escrita = ds.field(campoSubCuenta).asString();
            ds.revertRecord();
            if (ds.field(campoSubCuenta).asString() != escrita) {
                porLinea.push_back(par);
            }
        }
        ds.cancelUpdates();
        std::sort(porLinea.begin(), porLinea.end(), [](const Par *a, const Par *b) { return a->renglon < b->renglon; });
        for (const Par *par : porLinea) {
            rechazados.append(QString::fromUtf8("Renglón %1: el servidor rechazó la subcuenta de %2")
                                  .arg(par->renglon)
                                  .arg(par->codigo));
        }
    }
    if (sinRenglon.isEmpty() && rechazados.isEmpty()) {
        dialogoInformacion(QString(), QString::fromUtf8("El archivo %1 fué importado.").arg(archivo), 0);
        return;
    }
    dialogoError(QStringLiteral("Error"),
                 QString::fromUtf8("El archivo %1 no se importó completo:\n").arg(archivo) +
                     (sinRenglon + rechazados).join(u'\n'),
                 0);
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
    // A data-set file by its extension, whatever else its name holds.
    if (QFileInfo(archivo).suffix().compare(QLatin1String("cds"), Qt::CaseInsensitive) == 0) {
        importa.importaDataset(archivo);
    } else {
        importa.importaAscii(archivo);
    }
}

} // namespace cardo
