// The addressing questions of the bank source are right: every `verify` line is
// recomputed from its own numbers and must give the text of the correct option.

#include "addrcalc.h"
#include "bankformat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lists the *.bank files under MORVA_SOURCE_DIR in name order. If the variable is unset, the path
// starts at the filesystem root and the list is most likely empty, which the test that uses it
// reports.
QStringList sourceFiles() {
    const QDir dir(qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/data/bank/questions"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.bank")}, QDir::Files, QDir::Name)) files << dir.filePath(name);
    return files;
}

// One question in the bank's own format, around its verify line and options.
QString question(const QString& type, const QString& verify, const QString& options) {
    // Builds a minimal source with one category and one question. In the options text, a line
    // starting with "* " marks a correct option and one starting with "- " marks a wrong one.
    return QStringLiteral("category 1 Test\n\nquestion 1\ntype %1\ncategory 1\nlevel B\ntext Which value?\n"
                          "explanation Because.\nverify %2\n%3\nend\n")
        .arg(type, verify, options);
}

}  // namespace

class TestBankVerify : public QObject {
    Q_OBJECT

private slots:
    void calculation_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("value");  // empty: the line must be refused
        auto row = [](const char* name, const char* check, const char* argument, const char* value) {
            QTest::newRow(name) << QString::fromLatin1(check) << QString::fromLatin1(argument) << QString::fromLatin1(value);
        };
        row("network /26", "network", "192.168.10.77/26", "192.168.10.64");
        row("network /19", "network", "10.45.130.77/19", "10.45.128.0");
        row("network /0", "network", "203.0.113.9/0", "0.0.0.0");
        row("network /32", "network", "203.0.113.9/32", "203.0.113.9");
        row("broadcast /27", "broadcast", "172.16.45.200/27", "172.16.45.223");
        row("broadcast /8", "broadcast", "10.0.0.1/8", "10.255.255.255");
        row("broadcast /30", "broadcast", "10.0.0.5/30", "10.0.0.7");
        row("no broadcast on /31", "broadcast", "10.0.0.1/31", "");
        row("no broadcast on /32", "broadcast", "10.0.0.1/32", "");
        row("first host /21", "first-host", "10.1.75.9/21", "10.1.72.1");
        row("last host /25", "last-host", "192.168.5.130/25", "192.168.5.254");
        row("first host /31 is the lower address", "first-host", "10.0.0.5/31", "10.0.0.4");
        row("last host /31 is the upper address", "last-host", "10.0.0.4/31", "10.0.0.5");
        row("first host /32", "first-host", "10.0.0.5/32", "10.0.0.5");
        row("last host /32", "last-host", "10.0.0.5/32", "10.0.0.5");
        row("hosts /26", "hosts", "26", "62");
        row("hosts /30", "hosts", "30", "2");
        row("hosts /31", "hosts", "31", "2");
        row("hosts /32", "hosts", "32", "1");
        row("hosts /0", "hosts", "0", "4294967294");
        row("mask /19", "mask", "19", "255.255.224.0");
        row("mask /0", "mask", "0", "0.0.0.0");
        row("mask /31", "mask", "31", "255.255.255.254");
        row("mask /32", "mask", "32", "255.255.255.255");
        row("mask /33", "mask", "33", "");
        row("wildcard /21", "wildcard", "21", "0.0.7.255");
        row("wildcard /32", "wildcard", "32", "0.0.0.0");
        row("wildcard /0", "wildcard", "0", "255.255.255.255");
        row("prefix of /28 mask", "prefix", "255.255.255.240", "/28");
        row("prefix of zero mask", "prefix", "0.0.0.0", "/0");
        row("prefix of host mask", "prefix", "255.255.255.255", "/32");
        row("prefix of broken mask", "prefix", "255.0.255.0", "");
        // The smallest block whose host count, as the hosts rows count it, reaches the request. 50
        // and 62 fit /26 (62 hosts), 63 needs /25 (126), 3 needs /29 (6), and 2 fits /31. Zero
        // hosts is refused, and so is anything above the 4294967294 of /0.
        row("prefix for 50 hosts", "prefix-for-hosts", "50", "/26");
        row("prefix for 62 hosts", "prefix-for-hosts", "62", "/26");
        row("prefix for 63 hosts", "prefix-for-hosts", "63", "/25");
        row("prefix for 3 hosts", "prefix-for-hosts", "3", "/29");
        row("prefix for 2 hosts", "prefix-for-hosts", "2", "/31");
        row("prefix for 1 host", "prefix-for-hosts", "1", "/32");
        row("prefix for 0 hosts", "prefix-for-hosts", "0", "");
        row("prefix for too many hosts", "prefix-for-hosts", "4294967295", "");
        // The number of subnets is 2 to the power of the difference in prefix: 27 - 22 = 5 gives
        // 32, and 64 - 48 = 16 gives 65536. A second prefix shorter than the first is refused.
        row("subnets /22 in /27", "subnets", "22 27", "32");
        row("subnets IPv6 /48 in /64", "subnets", "48 64", "65536");
        row("subnets same size", "subnets", "24 24", "1");
        row("subnets larger than block", "subnets", "27 22", "");
        // The longest run of zero groups becomes "::", leading zeros are dropped and hex is
        // written in lower case. Here the three trailing zeros win over the two after db8.
        row("compress longest run", "ipv6-compress", "2001:0db8:0000:0000:00ff:0000:0000:0000", "2001:db8:0:0:ff::");
        // The two zero runs are equal in length (groups 2–3 and 5–6), so only the first one is
        // compressed.
        row("compress first of equal runs", "ipv6-compress", "fe80:0000:0000:0001:0000:0000:0abc:0def", "fe80::1:0:0:abc:def");
        row("compress equal runs again", "ipv6-compress", "2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1");
        row("single zero group stays", "ipv6-compress", "2001:0DB8:0000:0001:0001:0001:0001:0001", "2001:db8:0:1:1:1:1:1");
        row("unspecified", "ipv6-compress", "0000:0000:0000:0000:0000:0000:0000:0000", "::");
        row("loopback", "ipv6-compress", "0:0:0:0:0:0:0:1", "::1");
        row("run at the end", "ipv6-compress", "0001:0:0:0:0:0:0:0", "1::");
        row("already compressed", "ipv6-compress", "2001:db8::1", "2001:db8::1");
        // A "::" standing for a single group is written out as ":0" instead.
        row("double colon for one group", "ipv6-compress", "1:2:3:4:5:6:7::", "1:2:3:4:5:6:7:0");
        row("double colon twice", "ipv6-compress", "2001:db8::1::1", "");
        row("nine groups", "ipv6-compress", "1:2:3:4:5:6:7:8:9", "");
        row("seven groups", "ipv6-compress", "1:2:3:4:5:6:7", "");
        row("five hex digits", "ipv6-compress", "12345::1", "");
        row("embedded IPv4", "ipv6-compress", "::ffff:192.0.2.1", "");
        // The MAC is split in half with ff:fe inserted between the halves, and the seventh bit of
        // the first byte is flipped. So 00 becomes 02, the group 0211 prints as 211, and in the
        // bit-cleared row 02 becomes 00.
        row("eui64 example", "eui64", "2001:db8:1:1::/64 00:11:22:33:44:55", "2001:db8:1:1:211:22ff:fe33:4455");
        row("eui64 bit set", "eui64", "2001:db8:acad:1::/64 00:1a:2b:3c:4d:5e", "2001:db8:acad:1:21a:2bff:fe3c:4d5e");
        row("eui64 bit cleared", "eui64", "fe80::/64 02:00:00:00:00:01", "fe80::ff:fe00:1");
        row("eui64 upper-case MAC", "eui64", "2001:db8:1:2::/64 06:B2:4A:00:9C:01", "2001:db8:1:2:4b2:4aff:fe00:9c01");
        // The prefix must be exactly /64 with no host bits set, and the MAC must be six
        // colon-separated bytes.
        row("eui64 prefix not /64", "eui64", "2001:db8:1:1::/48 00:11:22:33:44:55", "");
        row("eui64 prefix with host bits", "eui64", "2001:db8:1:1::5/64 00:11:22:33:44:55", "");
        row("eui64 MAC with dashes", "eui64", "2001:db8:1:1::/64 00-11-22-33-44-55", "");
        row("eui64 short MAC", "eui64", "2001:db8:1:1::/64 00:11:22:33:44", "");
        // An IPv4 argument needs exactly four octets, each at most 255 with no leading zeros, and
        // a prefix of at most 32.
        row("octet above 255", "network", "256.1.1.1/24", "");
        row("three octets", "network", "10.1.1/24", "");
        row("leading zero octet", "network", "10.01.1.1/24", "");
        row("prefix above 32", "network", "10.1.1.1/33", "");
        row("no prefix", "network", "10.1.1.1", "");
        row("unknown check", "gateway", "10.1.1.1/24", "");
    }
    // When a row is refused, the error text must name the check, so that a failing bank line can
    // be traced to its check.
    void calculation() {
        QFETCH(QString, check);
        QFETCH(QString, argument);
        QFETCH(QString, value);
        QString error;
        const auto got = AddrCalc::expected(check, argument, &error);
        if (value.isEmpty()) {
            QVERIFY2(!got, qPrintable(QStringLiteral("accepted, gave %1").arg(got.value_or(QString()))));
            QVERIFY(error.contains(check));
        } else {
            QVERIFY2(got, qPrintable(error));
            QCOMPARE(*got, value);
        }
    }

    // Every written form of an address that parses comes back unchanged from its own compression.
    void compressionIsStable() {
        // Each of these forms is already lower case with its longest, first zero run compressed,
        // so parsing and then formatting must return the same text.
        for (const char* text : {"2001:db8::1", "::", "::1", "1::", "fe80::1:0:0:abc:def", "2001:db8:0:1:1:1:1:1"}) {
            const auto a = AddrCalc::parseIpv6(QString::fromLatin1(text));
            QVERIFY(a);
            QCOMPARE(AddrCalc::formatIpv6(*a), QString::fromLatin1(text));
        }
    }

    // Parses every shipped bank file and collects the problems of each question. At least 15
    // questions must carry a verify line, and each of the twelve checks must be used at least
    // once, so a check that loses its last question fails this test.
    void shippedSourceIsRight() {
        const QStringList files = sourceFiles();
        QVERIFY2(!files.isEmpty(), "no bank source found; is MORVA_SOURCE_DIR set?");
        Bank::Source source;
        QStringList errors;
        QVERIFY2(Bank::parse(files, &source, &errors), qPrintable(errors.join(u'\n')));
        QStringList problems;
        QSet<QString> checksUsed;
        int verified = 0;
        for (const Bank::Question& q : source.questions) {
            problems << AddrCalc::verifyProblems(q);
            for (const Bank::Verify& v : q.verifies) checksUsed.insert(v.check);
            // This counts questions with at least one verify line, not the verify lines
            // themselves.
            verified += q.verifies.isEmpty() ? 0 : 1;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY2(verified >= 15, qPrintable(QStringLiteral("only %1 questions are verified").arg(verified)));
        for (const char* check : {"network", "broadcast", "first-host", "last-host", "hosts", "mask", "prefix",
                                  "prefix-for-hosts", "subnets", "wildcard", "ipv6-compress", "eui64"})
            QVERIFY2(checksUsed.contains(QString::fromLatin1(check)), check);
    }

    // Each row is a one-question source plus a fragment that must appear in the joined problem
    // text. The fragment is empty when the question must pass.
    void catchesWrongQuestions_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("problem");  // empty: none
        QTest::newRow("right answer") << question("S", "network 10.1.75.9/21", "* 10.1.72.0\n- 10.1.75.0") << "";
        QTest::newRow("wrong network marked") << question("S", "network 10.1.75.9/21", "- 10.1.72.0\n* 10.1.64.0")
                                              << "correct option reads '10.1.64.0', verify network 10.1.75.9/21 gives '10.1.72.0'";
        // The option 64 counts the network and broadcast addresses, but hosts 26 gives 62.
        QTest::newRow("hosts without the two reserved")
            << question("S", "hosts 26", "- 62\n* 64") << "correct option reads '64'";
        QTest::newRow("compression of the shorter run")
            << question("S", "ipv6-compress 2001:0db8:0000:0000:00ff:0000:0000:0000", "* 2001:db8::ff:0:0:0\n- 2001:db8:ff::")
            << "gives '2001:db8:0:0:ff::'";
        QTest::newRow("eui64 without the bit inverted")
            << question("S", "eui64 2001:db8:acad:1::/64 00:1a:2b:3c:4d:5e",
                        "* 2001:db8:acad:1:1a:2bff:fe3c:4d5e\n- 2001:db8:acad:1:21a:2bfe:ff3c:4d5e")
            << "gives '2001:db8:acad:1:21a:2bff:fe3c:4d5e'";
        QTest::newRow("upper case is not the recommended form")
            << question("S", "ipv6-compress 2001:0DB8:0:0:0:0:0:1", "* 2001:DB8::1\n- 2001:db8:0:1") << "correct option reads '2001:DB8::1'";
        QTest::newRow("right value among the wrong options")
            << question("S", "mask 27", "* 255.255.255.240\n- 255.255.255.224") << "wrong option '255.255.255.224'";
        QTest::newRow("broadcast of a /31") << question("S", "broadcast 10.0.0.0/31", "* 10.0.0.1\n- 10.0.0.0")
                                            << "has no broadcast address";
        QTest::newRow("malformed argument") << question("S", "network 10.300.1.1/24", "* 10.300.1.0\n- 10.0.0.0")
                                            << "malformed argument";
        QTest::newRow("unknown check") << question("S", "gateway 10.1.1.1/24", "* 10.1.1.1\n- 10.1.1.254") << "unknown check";
        // Type M allows several options marked correct, and a verify line is refused on such a
        // question.
        QTest::newRow("verify on multiple choice")
            << question("M", "wildcard 21", "* 0.0.7.255\n* 0.0.8.255\n- 0.0.15.255") << "not single choice";
    }
    // Writes the source to a file in a temporary directory that is removed at the end of the
    // scope. It then parses the file, requires exactly one question, and matches the expected
    // fragment as a substring of the problems joined by newlines.
    void catchesWrongQuestions() {
        QFETCH(QString, source);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("wrong.bank")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source.toUtf8());
        file.close();
        Bank::Source parsed;
        QStringList errors;
        QVERIFY2(Bank::parse({file.fileName()}, &parsed, &errors), qPrintable(errors.join(u'\n')));
        QCOMPARE(parsed.questions.size(), 1);
        const QStringList problems = AddrCalc::verifyProblems(parsed.questions.first());
        if (problem.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        } else {
            QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
        }
    }
};

// The generated main runs every slot. Including the moc file is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestBankVerify)
#include "tst_bankverify.moc"
