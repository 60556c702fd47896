// The Debian package, built with cpack from this build tree and unpacked into
// an empty root: what a student's machine gets from apt-get install.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "tools/shell.h"
#include "platform/graphics.h"
#include "ui/frame.h"

namespace fs = std::filesystem;

namespace {

using shell::Output;
using shell::quoted;
using shell::readFile;
using shell::run;
using shell::trimmed;

// ctest runs tests in parallel, and cpack and cmake --install both install
// through the build tree (preinstall, install manifest): they take turns
// under a lock on the build directory.
class BuildTreeLock {
public:
    BuildTreeLock() : fd_(open(METAR_BUILD_DIR, O_RDONLY | O_DIRECTORY)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~BuildTreeLock() {
        if (fd_ >= 0) close(fd_);
    }
    BuildTreeLock(const BuildTreeLock&) = delete;
    BuildTreeLock& operator=(const BuildTreeLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Builds the package of this build tree into a directory of its own and
// unpacks it into an empty root.
class Package : public testing::Test {
protected:
    fs::path work, root, deb;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "metar-package-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        root = work / "root";
        fs::create_directories(root);

        Output cpack;
        {
            const BuildTreeLock lock;
            ASSERT_TRUE(lock.held());
            cpack = run("cd " + quoted(METAR_BUILD_DIR) + " && " + quoted(METAR_CPACK) + " -G DEB -B " +
                        quoted((work / "out").string()));
        }
        ASSERT_EQ(cpack.code, 0) << cpack.out;

        for (const auto& entry : fs::directory_iterator(work / "out"))
            if (entry.path().extension() == ".deb") {
                ASSERT_TRUE(deb.empty()) << "two packages: " << deb << " and " << entry.path();
                deb = entry.path();
            }
        ASSERT_FALSE(deb.empty()) << cpack.out;
        const Output unpack = run("dpkg-deb -x " + quoted(deb.string()) + " " + quoted(root.string()));
        ASSERT_EQ(unpack.code, 0) << unpack.out;
    }

    void TearDown() override {
        std::error_code ignored;
        if (!work.empty()) fs::remove_all(work, ignored);
    }

    std::string field(const std::string& name) const {
        const Output r = run("dpkg-deb -f " + quoted(deb.string()) + " " + name);
        EXPECT_EQ(r.code, 0) << r.out;
        return trimmed(r.out);
    }
};

// The Debian package that ships a library, found the way the loader finds it.
std::string owner(const std::string& library) {
    std::vector<std::string> candidates{library};
    std::error_code ec;
    const std::string real = fs::canonical(library, ec).string();
    if (!ec) candidates.push_back(real);
    // Merged /usr: dpkg knows each file under one of the two names.
    for (std::size_t i = 0, n = candidates.size(); i < n; ++i) {
        const std::string c = candidates[i];
        candidates.push_back(c.rfind("/usr/", 0) == 0 ? c.substr(4) : "/usr" + c);
    }
    for (const std::string& c : candidates) {
        const Output r = run("dpkg-query -S " + quoted(c));
        if (r.code == 0) return r.out.substr(0, r.out.find_first_of(":,"));
    }
    return "";
}

// The command and the package are named metar-course: Debian has a package
// metar of its own (a METAR download utility, /usr/bin/metar), which must stay
// installable beside the course and must never replace it on an upgrade.
constexpr const char* command = "metar-course";

// The packages of a Depends field, each with its version constraint.
std::map<std::string, std::string> dependencies(const std::string& depends) {
    std::map<std::string, std::string> out;
    std::istringstream items(depends);
    std::string item;
    while (std::getline(items, item, ',')) {
        std::istringstream words(item);
        std::string name;
        words >> name;
        std::string version;
        std::getline(words, version);
        while (!version.empty() && version.front() == ' ') version.erase(0, 1);
        out[name] = version;
    }
    return out;
}

TEST_F(Package, ControlNamesTheCourseAndVersionsEveryDependency) {
    EXPECT_EQ(field("Package"), command);
    EXPECT_EQ(field("Version"), "1.1");
    EXPECT_EQ(field("Architecture"), trimmed(run("dpkg --print-architecture").out));
    EXPECT_EQ(field("Section"), "education");
    EXPECT_NE(field("Description").find("METAR"), std::string::npos);
    EXPECT_FALSE(field("Maintainer").empty());
    // What dpkg-shlibdeps finds in the program: SDL2 at 2.0.18 at least (window
    // mouse rectangles), and the C and C++ runtime, each with a version.
    const auto depends = dependencies(field("Depends"));
    EXPECT_EQ(depends.count("libsdl2-2.0-0") ? depends.at("libsdl2-2.0-0") : "", "(>= 2.0.18)") << field("Depends");
    for (const char* runtime : {"libc6", "libstdc++6", "libgcc-s1"}) {
        ASSERT_TRUE(depends.count(runtime)) << runtime << " missing from " << field("Depends");
        EXPECT_EQ(depends.at(runtime).rfind("(>= ", 0), 0u) << runtime << " has no version";
    }
    // Beside Debian's metar, never instead of it.
    for (const char* relation : {"Conflicts", "Replaces", "Breaks", "Provides"}) EXPECT_EQ(field(relation), "") << relation;
}

// No file of the package is Debian's metar's, nor named like one of its files
// (/usr/bin/metar, /usr/share/doc/metar/, metar.1), so dpkg installs both.
TEST_F(Package, NoPathIsNamedMetarAlone) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(entry.path().string());
        EXPECT_NE(name, "metar");
        EXPECT_NE(name.rfind("metar.", 0), 0u);
        if (entry.is_regular_file()) ++files;
    }
    EXPECT_GT(files, 5);
}

// lintian, Debian's package checker, finds no error: the dependencies, the
// changelog and the machine-readable copyright file are as Debian expects.
TEST_F(Package, LintianReportsNoError) {
    const Output lintian = run("lintian --fail-on error " + quoted(deb.string()));
    EXPECT_EQ(lintian.code, 0) << lintian.out;
    std::istringstream lines(lintian.out);
    std::string line;
    while (std::getline(lines, line)) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
}

// The changelog's latest entry is this version of this package, so that a
// new version cannot be packaged without its entry.
TEST_F(Package, ChangelogAndCopyrightNameThisPackage) {
    const fs::path doc = root / "usr/share/doc" / command;
    const Output changelog = run("gzip -dc " + quoted((doc / "changelog.gz").string()));
    ASSERT_EQ(changelog.code, 0) << changelog.out;
    EXPECT_EQ(changelog.out.substr(0, changelog.out.find('\n')),
              std::string(command) + " (" + field("Version") + ") unstable; urgency=medium");
    const std::string copyright = readFile(doc / "copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("Upstream-Name: " + std::string(command) + "\n"), std::string::npos);
    // The fonts compiled into the program carry their own terms.
    EXPECT_NE(copyright.find("License: hershey-license"), std::string::npos);
}

// Every library the installed program links comes from a package it depends
// on. libpng is only for the tools and tests. What those libraries load in
// turn is their own packages' business.
TEST_F(Package, ProgramLinksOnlyWhatThePackageDependsOn) {
    const fs::path program = root / "usr/bin" / command;
    ASSERT_TRUE(fs::is_regular_file(program));
    const Output objdump = run("objdump -p " + quoted(program.string()));
    ASSERT_EQ(objdump.code, 0) << objdump.out;
    const Output ldd = run("ldd " + quoted(program.string()));
    ASSERT_EQ(ldd.code, 0) << ldd.out;

    // Where the loader finds each library, by its soname.
    std::map<std::string, std::string> found;
    std::istringstream lddLines(ldd.out);
    std::string line;
    while (std::getline(lddLines, line)) {
        std::istringstream words(line);
        std::string soname, arrow, path;
        if (words >> soname >> arrow >> path && arrow == "=>") found[soname] = path;
    }

    const auto depends = dependencies(field("Depends"));
    std::istringstream lines(objdump.out);
    int needed = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, soname;
        if (!(words >> tag >> soname) || tag != "NEEDED") continue;
        ++needed;
        SCOPED_TRACE(soname);
        EXPECT_EQ(soname.find("libpng"), std::string::npos);
        ASSERT_TRUE(found.count(soname) && found[soname][0] == '/') << ldd.out;
        const std::string pkg = owner(found[soname]);
        EXPECT_FALSE(pkg.empty()) << found[soname] << ": no package ships it";
        EXPECT_TRUE(depends.count(pkg)) << "from " << pkg << ", which the package does not depend on";
    }
    EXPECT_GT(needed, 0) << objdump.out;
}

TEST_F(Package, InstallsProgramEntryManualAndDocumentation) {
    const fs::path program = root / "usr/bin" / command;
    ASSERT_TRUE(fs::is_regular_file(program));
    EXPECT_EQ(access(program.c_str(), X_OK), 0);
    for (const char* doc : {"README.md", "NOTICE", "copyright", "changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(root / "usr/share/doc" / command / doc)) << doc;
    // The package holds nothing but what a student needs: no tools, tests
    // or headers.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(entry.path() == program || entry.path().string().find("/usr/share/") != std::string::npos)
            << entry.path();
    }

    const fs::path manual = root / "usr/share/man/man6" / (std::string(command) + ".6.gz");
    ASSERT_TRUE(fs::is_regular_file(manual));
    const Output page = run("gzip -dc " + quoted(manual.string()));
    ASSERT_EQ(page.code, 0) << page.out;
    EXPECT_EQ(page.out.rfind(".TH METAR-COURSE 6 ", 0), 0u) << page.out.substr(0, 80);
    // The NAME line is what whatis and apropos index.
    EXPECT_NE(page.out.find(".SH NAME\nmetar-course \\- "), std::string::npos);
    EXPECT_NE(page.out.find(".SH SYNOPSIS\n.B metar-course\n"), std::string::npos);
}

TEST_F(Package, DesktopEntryValidatesAndNamesTheInstalledProgramAndIcon) {
    const fs::path entry = root / "usr/share/applications" / (std::string(command) + ".desktop");
    ASSERT_TRUE(fs::is_regular_file(entry));
    const Output validate = run("desktop-file-validate " + quoted(entry.string()));
    EXPECT_EQ(validate.code, 0) << validate.out;
    EXPECT_EQ(validate.out, "");  // no warnings either

    std::istringstream lines(readFile(entry));
    std::string line, group;
    std::set<std::string> keys;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') group = line;
        const auto eq = line.find('=');
        if (group != "[Desktop Entry]" || eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        keys.insert(key);
        if (key == "Exec") {
            EXPECT_EQ(value, command);
            EXPECT_TRUE(fs::is_regular_file(root / "usr/bin" / value));
        }
        if (key == "Icon") {
            EXPECT_EQ(value, command);
            EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/48x48/apps" / (value + ".png")));
        }
        if (key == "Categories") {
            EXPECT_NE((";" + value).find(";Education;"), std::string::npos) << value;
        }
        if (key == "Type") {
            EXPECT_EQ(value, "Application");
        }
        if (key == "Terminal") {
            EXPECT_EQ(value, "false");
        }
        // The window's class is the program's name, which is how a desktop
        // ties the running window to this entry.
        if (key == "StartupWMClass") {
            EXPECT_EQ(value, command);
        }
    }
    for (const char* key : {"Name", "Exec", "Icon", "Categories", "Type", "Terminal", "StartupWMClass"})
        EXPECT_TRUE(keys.count(key)) << key;
}

// make install's files, staged under DESTDIR as the Makefile installs them,
// and make uninstall's removal of them: what the one puts there the other
// takes away, and nothing of anyone else's in the same folders.
TEST(Install, UninstallRemovesExactlyWhatInstallPut) {
    std::string pattern = (fs::temp_directory_path() / "metar-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path work = pattern, stage = work / "stage";
    const std::set<std::string> others{"usr/local/bin/other", "usr/local/share/applications/other.desktop",
                                       "usr/local/share/doc/other/README", "usr/local/share/man/man6/other.6.gz"};
    for (const std::string& other : others) {
        fs::create_directories((stage / other).parent_path());
        std::ofstream(stage / other) << "someone else's\n";
    }
    const auto files = [&] {
        std::set<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(stage))
            if (!entry.is_directory()) out.insert(fs::relative(entry.path(), stage).string());
        return out;
    };

    Output install, uninstall;
    std::set<std::string> installed;
    {
        const BuildTreeLock lock;
        ASSERT_TRUE(lock.held());
        install = run("DESTDIR=" + quoted(stage.string()) + " cmake --install " + quoted(METAR_BUILD_DIR) +
                      " --prefix /usr/local --strip");
        installed = files();
        uninstall = run("DESTDIR=" + quoted(stage.string()) + " sh " +
                        quoted(std::string(METAR_SOURCE_DIR) + "/scripts/uninstall") + " " + quoted(METAR_BUILD_DIR) +
                        " /usr/local");
    }
    ASSERT_EQ(install.code, 0) << install.out;
    EXPECT_TRUE(installed.count("usr/local/bin/metar-course"));
    EXPECT_TRUE(installed.count("usr/local/share/applications/metar-course.desktop"));
    EXPECT_GT(installed.size(), others.size() + 8);
    EXPECT_EQ(uninstall.code, 0) << uninstall.out;
    EXPECT_EQ(files(), others) << uninstall.out;
    for (const auto& entry : fs::recursive_directory_iterator(stage))
        EXPECT_EQ(entry.path().string().find("metar-course"), std::string::npos) << entry.path();
    std::error_code ignored;
    fs::remove_all(work, ignored);
}

struct Rgb {
    std::vector<png_byte> pixels;
    png_uint_32 width = 0, height = 0;
    std::string error;
};

Rgb readPng(const fs::path& path) {
    Rgb out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        out.error = image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGB;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.error = image.message;
        png_image_free(&image);
        return out;
    }
    out.width = image.width;
    out.height = image.height;
    return out;
}

// Each icon is the course's logo, square filling the image, exactly as the
// course draws it (the words beside the square are off the image).
TEST_F(Package, IconsAreTheLogoAtEachSize) {
    for (int size : {48, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(dir);
        const Rgb icon = readPng(root / "usr/share/icons/hicolor" / dir / "apps" / (std::string(command) + ".png"));
        ASSERT_EQ(icon.error, "");
        ASSERT_EQ(icon.width, static_cast<png_uint_32>(size));
        ASSERT_EQ(icon.height, static_cast<png_uint_32>(size));

        HeadlessScreen reference(size, size);
        platform::setcolor(platform::White);
        drawLogo(0, 0, size - 1);
        std::set<int> colours(platform::screen.pixels.begin(), platform::screen.pixels.end());
        ASSERT_GE(colours.size(), 3u);  // frame, sky, cloud and sun at least
        int differing = 0;
        for (int i = 0; i < size * size; ++i) {
            const std::uint32_t rgb = platform::egaPalette[platform::screen.pixels[i]];
            const png_byte* p = &icon.pixels[3 * i];
            if (p[0] != ((rgb >> 16) & 0xff) || p[1] != ((rgb >> 8) & 0xff) || p[2] != (rgb & 0xff)) ++differing;
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
