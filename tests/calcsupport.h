#pragma once
// The command-line tests run the built kalvaro-calc as its users do.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cmath>

struct Run
{
    int code = -1;    // -1: did not finish normally
    QByteArray bytes; // standard output as written
    QString out;      // the same, decoded
    QString err;
};

// Runs kalvaro-calc with the test's environment changed by `environment`
// ("NAME=value" entries).
inline Run runCalc(const QStringList &args, const QStringList &environment = {})
{
    QProcess p;
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &e : environment)
            env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(KALVARO_CALC_PROGRAM), args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.bytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.bytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// An English UI language; the decimal separator stays the locale's.
inline const QStringList EnglishUi{QStringLiteral("LANGUAGE=en")};

inline QJsonObject json(const Run &r)
{
    return QJsonDocument::fromJson(r.bytes).object();
}

inline bool closeTo(double a, double b, double rel)
{
    return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b));
}
