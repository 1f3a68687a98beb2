# The two set-up commands: `make run` and `make test` (as root on Debian 12).
# Both install the Debian packages that are missing, configure with CMake/Ninja and build.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

PACKAGES := build-essential cmake ninja-build pkg-config \
	qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins \
	libpugixml-dev libzip-dev libpoppler-qt6-dev libgl-dev \
	ghostscript poppler-utils default-jdk-headless python3 \
	zipalign adb aapt apksigner android-framework-res libsmali-java \
	gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
	xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-noto-core \
	chromium dexdump

.PHONY: all deps configure build run test clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
	@# Node.js with npm may come from elsewhere than Debian; Debian's only when there is none.
	@command -v npm >/dev/null || { apt-get update && \
		DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends nodejs npm; }
	@$(MAKE) --no-print-directory node_modules/.package-lock.json

# The reader's npm packages at the versions package-lock.json pins: pdf.js for the templates,
# playwright-core for the reader's tests. Installed again only when the lock file changes.
node_modules/.package-lock.json: package.json package-lock.json
	npm ci --omit=optional --no-audit --no-fund

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/bin/pagelark

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

clean:
	rm -rf $(BUILD_DIR)
