// Stands in for the print queue program: "-d <queue> -o raw". The queue names a file in the
// folder of CARDO_LP_CARPETA that receives the arguments' line and then the bytes read; the
// queue "rechaza" reads everything and fails as a queue that does not exist does.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QByteArray datos;
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        datos.append(buffer, qsizetype(n));
    }
    const qsizetype d = args.indexOf(QStringLiteral("-d"));
    const QString cola = d >= 0 && d + 1 < args.size() ? args[d + 1] : QString();
    if (cola == QLatin1String("rechaza") || cola.isEmpty()) {
        std::fputs("lp: The printer or class does not exist.\n", stderr);
        return 1;
    }
    QFile salida(qEnvironmentVariable("CARDO_LP_CARPETA") + QLatin1Char('/') + cola);
    if (!salida.open(QIODevice::WriteOnly)) {
        return 2;
    }
    salida.write(args.join(QLatin1Char(' ')).toUtf8() + '\n');
    salida.write(datos);
    return 0;
}
