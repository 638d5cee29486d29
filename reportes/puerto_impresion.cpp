#include "reportes/puerto_impresion.h"

#include "foundation/code_page.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

namespace cardo {

namespace {

constexpr qsizetype kBuffer = 64 * 1024;

class SalidaArchivo final : public SalidaImpresion
{
public:
    explicit SalidaArchivo(const QString &ruta, bool dispositivo)
    {
        if (dispositivo) {
            auto f = std::make_unique<QFile>(ruta);
            // A device takes job after job; a file standing for a port keeps them in the same way.
            if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
                throw EPrinterError(EPrinterError::kPuertoNoValido);
            }
            m_archivo = std::move(f);
        } else {
            auto f = std::make_unique<QSaveFile>(ruta);
            if (!f->open(QIODevice::WriteOnly)) {
                throw EPrinterError(EPrinterError::kPuertoNoValido);
            }
            m_guardado = f.get();
            m_archivo = std::move(f);
        }
        m_buffer.reserve(kBuffer);
    }
    ~SalidaArchivo() override { abandona(); }

    void escribe(QByteArrayView bytes) override
    {
        m_buffer.append(bytes);
        if (m_buffer.size() >= kBuffer) {
            vacia();
        }
    }
    void vacia() override
    {
        if (m_archivo == nullptr) {
            throw EPrinterError(EPrinterError::kPuertoNoValido);
        }
        if (!m_buffer.isEmpty() && m_archivo->write(m_buffer) != m_buffer.size()) {
            throw EPrinterError(EPrinterError::kDiscoLleno);
        }
        m_buffer.resize(0);
    }
    void cierra() override
    {
        vacia();
        std::unique_ptr<QIODevice> archivo = std::move(m_archivo);
        if (m_guardado != nullptr) {
            QSaveFile *guardado = std::exchange(m_guardado, nullptr);
            if (!guardado->commit()) {
                throw EPrinterError(EPrinterError::kDiscoLleno);
            }
            return;
        }
        archivo->close();
    }
    void abandona() noexcept override
    {
        if (m_archivo == nullptr) {
            return;
        }
        if (m_guardado != nullptr) {
            std::exchange(m_guardado, nullptr)->cancelWriting();
        } else if (!m_buffer.isEmpty()) {
            m_archivo->write(m_buffer);
        }
        m_buffer.clear();
        m_archivo.reset();
    }

private:
    std::unique_ptr<QIODevice> m_archivo;
    QSaveFile *m_guardado = nullptr;
    QByteArray m_buffer;
};

class SalidaCola final : public SalidaImpresion
{
public:
    SalidaCola(const QString &programa, const QString &cola)
    {
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proceso.start(programa, {QStringLiteral("-d"), cola, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!m_proceso.waitForStarted(-1)) {
            throw EPrinterError(EPrinterError::kNoListaImprimir);
        }
        m_buffer.reserve(kBuffer);
    }
    ~SalidaCola() override { abandona(); }

    void escribe(QByteArrayView bytes) override
    {
        m_buffer.append(bytes);
        if (m_buffer.size() >= kBuffer) {
            vacia();
        }
    }
    void vacia() override
    {
        if (!m_abierta) {
            throw EPrinterError(EPrinterError::kPuertoNoValido);
        }
        if (m_buffer.isEmpty()) {
            return;
        }
        if (m_proceso.state() != QProcess::Running || m_proceso.write(m_buffer) != m_buffer.size()) {
            throw EPrinterError(EPrinterError::kNoListaSalida);
        }
        while (m_proceso.bytesToWrite() > 0) {
            if (!m_proceso.waitForBytesWritten(-1)) {
                throw EPrinterError(EPrinterError::kNoListaSalida);
            }
        }
        m_buffer.resize(0);
    }
    void cierra() override
    {
        vacia();
        m_abierta = false;
        m_proceso.closeWriteChannel();
        m_proceso.waitForFinished(-1);
        if (m_proceso.exitStatus() != QProcess::NormalExit || m_proceso.exitCode() != 0) {
            throw EPrinterError(EPrinterError::kNoListaSalida);
        }
    }
    void abandona() noexcept override
    {
        if (!m_abierta) {
            return;
        }
        m_abierta = false;
        if (m_proceso.state() == QProcess::Running) {
            m_proceso.write(m_buffer);
            m_proceso.closeWriteChannel();
            m_proceso.waitForFinished(-1);
        }
    }

private:
    QProcess m_proceso;
    QByteArray m_buffer;
    bool m_abierta = true;
};

// The text of a quick print laid out as a PDF document when it closes: the lines of each form on a
// page of their own, in a fixed-pitch font sized so that the longest line and a form fit the page.
class SalidaPdf final : public SalidaImpresion
{
public:
    SalidaPdf(const QString &ruta, int lineasForma)
        : m_archivo(ruta)
        , m_lineas(std::max(1, lineasForma))
    {
        if (!m_archivo.open(QIODevice::WriteOnly)) {
            throw EPrinterError(EPrinterError::kPuertoNoValido);
        }
    }
    ~SalidaPdf() override { abandona(); }

    void escribe(QByteArrayView bytes) override { m_texto.append(bytes); }
    void vacia() override {}
    bool tomaCodigos() const override { return false; }
    void cierra() override
    {
        if (!m_abierta) {
            throw EPrinterError(EPrinterError::kPuertoNoValido);
        }
        QString texto = decodeCodePage(m_texto, CodePage::Cp850);
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lineas = texto.split(QLatin1Char('\n'));
        if (!lineas.isEmpty() && lineas.back().isEmpty()) {
            lineas.removeLast();
        }
        for (QString &l : lineas) {
            // Printer codes have no place on a page.
            l.removeIf([](QChar c) { return c.unicode() < 0x20; });
        }
        qsizetype ancho = 80;
        for (const QString &l : lineas) {
            ancho = std::max(ancho, l.size());
        }
        {
            QPdfWriter pdf(&m_archivo);
            pdf.setPageSize(QPageSize(QPageSize::Letter));
            pdf.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
            pdf.setResolution(72);
            pdf.setCreator(QStringLiteral("Cardo"));
            QPainter pintor(&pdf);
            if (!pintor.isActive()) {
                throw EPrinterError(EPrinterError::kPuertoNoValido);
            }
            const QRectF area = pdf.pageLayout().paintRect(QPageLayout::Point);
            QFont fuente(QStringLiteral("Courier New"));
            fuente.setStyleHint(QFont::TypeWriter);
            fuente.setFixedPitch(true);
            fuente.setPointSizeF(10);
            const QFontMetricsF medida(fuente, &pdf);
            const double porAncho =
                10 * area.width() / (medida.horizontalAdvance(QLatin1Char('M')) * double(ancho));
            const double porAlto = 10 * area.height() / (medida.lineSpacing() * double(m_lineas));
            fuente.setPointSizeF(std::max(4.0, std::min({10.0, porAncho, porAlto})));
            pintor.setFont(fuente);
            const double paso = QFontMetricsF(fuente, &pdf).lineSpacing();
            const double base = QFontMetricsF(fuente, &pdf).ascent();
            for (qsizetype i = 0; i < lineas.size(); ++i) {
                if (i > 0 && i % m_lineas == 0) {
                    pdf.newPage();
                }
                const QString &l = lineas.at(i);
                if (!l.trimmed().isEmpty()) {
                    pintor.drawText(QPointF(0, base + paso * double(i % m_lineas)), l);
                }
            }
        }
        m_abierta = false;
        if (!m_archivo.commit()) {
            throw EPrinterError(EPrinterError::kDiscoLleno);
        }
    }
    void abandona() noexcept override
    {
        if (m_abierta) {
            m_abierta = false;
            m_archivo.cancelWriting();
        }
    }

private:
    QSaveFile m_archivo;
    int m_lineas;
    QByteArray m_texto;
    bool m_abierta = true;
};

// A queue name as the print system writes them: no blanks, no separators, not an option.
bool ppColaValida(const QString &cola)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9_.@][A-Za-z0-9_.@-]*$"));
    return patron.match(cola).hasMatch();
}

const QLatin1String kPrefijoCola("CUPS:");

} // namespace

QStringList puertosImpresion()
{
    return {QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
            QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("FILE")};
}

bool esPuertoConfigurable(const QString &puerto)
{
    static const QRegularExpression patron(QStringLiteral("^(LPT|COM)[1-3]$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return patron.match(puerto.trimmed()).hasMatch();
}

std::unique_ptr<SalidaImpresion> abreSalidaArchivo(const QString &ruta, bool dispositivo)
{
    return std::make_unique<SalidaArchivo>(ruta, dispositivo);
}

std::unique_ptr<SalidaImpresion> abreSalidaPdf(const QString &ruta, int lineasForma)
{
    return std::make_unique<SalidaPdf>(ruta, lineasForma);
}

bool esArchivoPdf(const QString &ruta)
{
    return ruta.trimmed().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

std::unique_ptr<SalidaImpresion> abreSalidaCola(const QString &programa, const QString &cola)
{
    if (!ppColaValida(cola)) {
        throw EPrinterError(EPrinterError::kNoAsignada);
    }
    return std::make_unique<SalidaCola>(programa, cola);
}

std::unique_ptr<SalidaImpresion> abrePuertoImpresion(const QString &puerto, const PuertosImpresion &puertos,
                                                     int lineasForma)
{
    const QString nombre = puerto.trimmed();
    const QString cancelado = QString::fromUtf8("Impresión cancelada por el usuario");
    if (esPuertoConfigurable(nombre)) {
        QString destino = puertos.destino ? puertos.destino(nombre.toUpper()).trimmed() : QString();
        if (destino.isEmpty()) {
            if (!puertos.asignaPuerto) {
                throw EPrinterError(EPrinterError::kNoAsignada);
            }
            if (!puertos.asignaPuerto(nombre.toUpper(), destino) || destino.trimmed().isEmpty()) {
                throw Error(cancelado);
            }
            destino = destino.trimmed();
        }
        if (destino.startsWith(QLatin1Char('/'))) {
            // A PDF file holds one run; a device, or a text file standing for one, takes job after job.
            return esArchivoPdf(destino) ? abreSalidaPdf(destino, lineasForma)
                                         : abreSalidaArchivo(destino, true);
        }
        return abreSalidaCola(puertos.programaLp, destino);
    }
    if (nombre.startsWith(kPrefijoCola, Qt::CaseInsensitive)) {
        return abreSalidaCola(puertos.programaLp, nombre.mid(kPrefijoCola.size()).trimmed());
    }
    const auto archivo = [lineasForma](const QString &ruta) {
        return esArchivoPdf(ruta) ? abreSalidaPdf(ruta, lineasForma) : abreSalidaArchivo(ruta, false);
    };
    if (nombre.compare(QLatin1String("FILE"), Qt::CaseInsensitive) == 0) {
        QString elegido;
        if (!puertos.escogeArchivo || !puertos.escogeArchivo(elegido) || elegido.trimmed().isEmpty()) {
            throw Error(cancelado);
        }
        return archivo(elegido);
    }
    if (nombre.isEmpty()) {
        throw EPrinterError(EPrinterError::kPuertoNoValido);
    }
    if (!puertos.confirmaRuta || !puertos.confirmaRuta(nombre)) {
        throw Error(cancelado);
    }
    return archivo(nombre);
}

QStringList destinosImpresion(const PuertosImpresion &puertos)
{
    QProcess proceso;
    proceso.start(puertos.programaLpstat, {QStringLiteral("-e")});
    if (!proceso.waitForStarted(-1)) {
        return {};
    }
    proceso.closeWriteChannel();
    proceso.waitForFinished(-1);
    QStringList destinos;
    for (const QString &linea :
         QString::fromLocal8Bit(proceso.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString cola = linea.trimmed();
        if (ppColaValida(cola)) {
            destinos.append(cola);
        }
    }
    return destinos;
}

} // namespace cardo
