#include "ui/tablas/importa_sub_cuentas.h"

#include "foundation/cell_view.h"
#include "foundation/client_data_set.h"
#include "foundation/column_store.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool esUtf8(std::string_view bytes)
{
    return ColumnStore::isValidUtf8(bytes.data(), bytes.size());
}

// The length of well-formed UTF-8 as a QString counts it (UTF-16 units).
qsizetype largoTexto(std::string_view bytes)
{
    qsizetype largo = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        largo += (b & 0xC0) != 0x80 ? 1 : 0;
        largo += b >= 0xF0 ? 1 : 0;
    }
    return largo;
}

std::string_view vista(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The codes of the file's lines in one open-addressing table (no allocation per code): per line
// the first line of its code, and per first line the last line of that code.
class IndiceCodigos final
{
public:
    static constexpr std::size_t kNinguna = std::size_t(-1);

    template <typename Pares>
    explicit IndiceCodigos(const Pares &pares)
        : m_primera(pares.size())
        , m_ultima(pares.size())
    {
        m_codigos.reserve(pares.size());
        std::size_t tamano = 16;
        while (tamano < 2 * pares.size()) {
            tamano *= 2;
        }
        m_tabla.assign(tamano, 0);
        m_mascara = tamano - 1;
        for (std::size_t i = 0; i < pares.size(); ++i) {
            const std::string_view codigo = pares[i].codigo;
            m_codigos.push_back(codigo);
            std::size_t j = hash(codigo) & m_mascara;
            while (m_tabla[j] != 0 && m_codigos[m_tabla[j] - 1] != codigo) {
                j = (j + 1) & m_mascara;
            }
            if (m_tabla[j] == 0) {
                m_tabla[j] = std::uint32_t(i + 1);
            }
            m_primera[i] = m_tabla[j] - 1;
            m_ultima[m_primera[i]] = i;
        }
    }

    // The first line of a code; kNinguna when no line has it.
    std::size_t primera(std::string_view codigo) const
    {
        for (std::size_t j = hash(codigo) & m_mascara; m_tabla[j] != 0; j = (j + 1) & m_mascara) {
            if (m_codigos[m_tabla[j] - 1] == codigo) {
                return m_tabla[j] - 1;
            }
        }
        return kNinguna;
    }
    std::size_t primeraDe(std::size_t linea) const { return m_primera[linea]; }
    std::size_t ultima(std::size_t primera) const { return m_ultima[primera]; }

private:
    static std::size_t hash(std::string_view codigo)
    {
        return qHash(QByteArrayView(codigo.data(), qsizetype(codigo.size())), 0x5EED);
    }

    std::vector<std::string_view> m_codigos;
    std::vector<std::uint32_t> m_tabla; // line + 1 of each code's first line; 0 free
    std::size_t m_mascara = 0;
    std::vector<std::size_t> m_primera;
    std::vector<std::size_t> m_ultima;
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
    const auto blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (std::all_of(bytes.cbegin(), bytes.cend(), blanco)) {
        dialogoError(QStringLiteral("Error"), QString::fromUtf8("El archivo %1 está vacío.").arg(archivo), 0);
        return;
    }
    // The file is read in place: each line's code and sub-account view its bytes.
    const std::string_view texto = vista(bytes);
    const bool todoUtf8 = esUtf8(texto);
    std::vector<Par> pares;
    std::size_t lineas = 1;
    for (const char *p = texto.data(), *fin = p + texto.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(fin - p)))) != nullptr; ++p) {
        ++lineas;
    }
    pares.reserve(lineas);
    QStringList malos;
    std::size_t inicio = 0;
    for (int numero = 1; inicio <= texto.size(); ++numero) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string_view::npos) {
            fin = texto.size();
        }
        std::string_view linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (!linea.empty() && linea.back() == '\r') {
            linea.remove_suffix(1);
        }
        if (!todoUtf8 && !esUtf8(linea)) {
            malos.append(QString::fromUtf8("Renglón %1: el texto no está en UTF-8").arg(numero));
            continue;
        }
        if (numero == 1 && linea.starts_with("\xEF\xBB\xBF")) {
            linea.remove_prefix(3);
        }
        const std::size_t coma = linea.find(',');
        if (coma == std::string_view::npos) {
            continue;
        }
        pares.push_back({numero, linea.substr(0, coma), linea.substr(coma + 1)});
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
    // The texts of the file's rows, which the lines view.
    std::vector<QByteArray> textos;
    if (importar.fieldCount() > 0) {
        const Field &subCuenta = importar.field(QStringLiteral("SUBCUENTA"));
        textos.reserve(2 * std::size_t(importar.recordCount()));
        int renglon = 1;
        for (importar.first(); !importar.eof(); importar.next()) {
            textos.push_back(importar.fieldAt(0).asString().toUtf8());
            textos.push_back(subCuenta.asString().toUtf8());
            pares.push_back({renglon++, vista(textos[textos.size() - 2]), vista(textos.back())});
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
        if (p.codigo.empty()) {
            malos.append(QString::fromUtf8("Renglón %1: falta el código").arg(p.renglon));
        } else if (ancho > 0 && qsizetype(p.subCuenta.size()) > ancho && largoTexto(p.subCuenta) > ancho) {
            malos.append(QString::fromUtf8("Renglón %1: la subcuenta de %2 tiene más de %3 caracteres")
                             .arg(p.renglon)
                             .arg(p.textoCodigo())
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
    // Per line the first line of its code, per first line the last: the last line of a code gives
    // its sub-account. One walk over the catalogue then finds the row of each code.
    const IndiceCodigos indice(pares);
    std::vector<bool> hallados(pares.size(), false);
    {
        const ImportaSinGrabar sinGrabar(ds);
        const ClientDataSet::ControlsDisabled sinControles(ds);
        std::vector<std::size_t> destinos;
        std::vector<std::pair<RecordId, std::string_view>> valores;
        destinos.reserve(pares.size());
        valores.reserve(pares.size());
        const Field &codigo = ds.field(campoCodigo);
        const int renglones = ds.recordCount();
        QByteArray otro;
        for (int renglon = 0; renglon < renglones; ++renglon) {
            // A text code as stored (UTF-8); a code of another type by its text.
            const CellView celda = codigo.cellAt(renglon);
            std::string_view llave = celda.rawBytes();
            if (llave.empty() && !celda.isNull()) {
                otro = celda.asString().toUtf8();
                llave = vista(otro);
            }
            const std::size_t primera = indice.primera(llave);
            if (primera != IndiceCodigos::kNinguna) {
                destinos.push_back(indice.ultima(primera));
                valores.emplace_back(ds.recordIdAt(renglon), pares[destinos.back()].subCuenta);
            }
        }
        std::size_t fallo = 0;
        try {
            ds.postFieldStrings(ds.field(campoSubCuenta), valores, &fallo);
        } catch (const Error &e) {
            // Nothing was written.
            dialogoError(QStringLiteral("Error"),
                         QString::fromUtf8("El archivo %1 no fué importado:\nRenglón %2: %3")
                             .arg(archivo)
                             .arg(pares[destinos[fallo]].renglon)
                             .arg(e.message()),
                         0);
            return;
        }
        for (std::size_t k = 0; k < destinos.size(); ++k) {
            escritos.emplace_back(&pares[destinos[k]], valores[k].first);
            hallados[indice.primeraDe(destinos[k])] = true;
        }
    }
    QStringList sinRenglon;
    for (const Par &p : pares) {
        if (!hallados[indice.primeraDe(std::size_t(&p - pares.data()))]) {
            sinRenglon.append(QString::fromUtf8("Renglón %1: el código %2 no está en el catálogo")
                                  .arg(p.renglon)
                                  .arg(p.textoCodigo()));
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
        std::sort(porLinea.begin(), porLinea.end(),
                  [](const Par *a, const Par *b) { return a->renglon < b->renglon; });
        for (const Par *par : porLinea) {
            rechazados.append(QString::fromUtf8("Renglón %1: el servidor rechazó la subcuenta de %2")
                                  .arg(par->renglon)
                                  .arg(par->textoCodigo()));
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
