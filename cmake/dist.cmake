# Makes the whole release set in build/dist: the source archive, every package and
# archive that a workflow preset packs, the web page, and SHA256SUMS beside them. Every
# time stamp in them is the release time (cmake/release-time.cmake), so that every build
# of a commit gives the same bytes. Run it from the root of a checkout:
#   cmake -P cmake/dist.cmake
# In the unpacked source archive, which has no history to make a source archive from,
# it makes the rest of the set. In a checkout it stops when the tree differs from its
# commit, which the source archive holds: a set of other programs than the archive builds
# would pass its checksums all the same. A set from such a tree, without a source
# archive, takes the setting UNCOMMITTED:
#   cmake -DUNCOMMITTED=ON -P cmake/dist.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(dist ${root}/build/dist)

# What the workflows and this script call, and the Debian package that brings each.
set(tools
  "g++|g++" "aarch64-linux-gnu-g++|g++-aarch64-linux-gnu" "arm-linux-gnueabihf-g++|g++-arm-linux-gnueabihf"
  "x86_64-w64-mingw32-g++-posix|g++-mingw-w64-x86-64-posix" "qemu-aarch64-static|qemu-user-static"
  "qemu-arm-static|qemu-user-static" "dpkg-deb|dpkg" "dpkg-shlibdeps|dpkg-dev" "mandoc|mandoc" "gzip|gzip"
  "tar|tar" "rpmbuild|rpm" "mmdebstrap|mmdebstrap" "rsvg-convert|librsvg2-bin" "icotool|icoutils" "em++|emscripten" "unshare|util-linux" "mount|mount")
if(EXISTS ${root}/.git)
  list(APPEND tools "git|git")
endif()
foreach(entry IN LISTS tools)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 tool)
  list(GET entry 1 package)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "dist: ${tool} is missing (Debian's package ${package})")
  endif()
endforeach()

# Tracked files changed, and files neither tracked nor ignored, make a tree differ.
set(changed "")
if(EXISTS ${root}/.git)
  execute_process(COMMAND git -C ${root} status --porcelain --untracked-files=all
    OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
  if(changed AND NOT UNCOMMITTED)
    message(FATAL_ERROR "dist: the tree differs from its commit, which the source archive holds:\n"
      "${changed}Commit these or remove them; -DUNCOMMITTED=ON makes a set without a source archive.")
  endif()
endif()

include(${root}/cmake/release-time.cmake)
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
file(STRINGS ${root}/CMakeLists.txt project REGEX "^project\\(tabulka VERSION ")
string(REGEX REPLACE ".* VERSION ([^ ]+) .*" "\\1" version "${project}")
message(STATUS "dist: tabulka ${version}, release time ${SOURCE_DATE_EPOCH} (${RELEASE_DATE})")

file(REMOVE_RECURSE ${dist})
file(MAKE_DIRECTORY ${dist})

# Every workflow with a package step makes release files, in the build tree of its
# configure preset.
file(READ ${root}/CMakePresets.json presets)
string(JSON workflows LENGTH "${presets}" workflowPresets)
string(JSON configures LENGTH "${presets}" configurePresets)
math(EXPR workflows "${workflows} - 1")
math(EXPR configures "${configures} - 1")

# The binaryDir of a configure preset as CMake takes it: its own, or else the first that
# the presets it inherits give, in their order; its macros are left to the caller.
function(binary_dir preset result)
  foreach(c RANGE ${configures})
    string(JSON name GET "${presets}" configurePresets ${c} name)
    if(NOT name STREQUAL preset)
      continue()
    endif()
    string(JSON tree ERROR_VARIABLE missing GET "${presets}" configurePresets ${c} binaryDir)
    if(NOT missing)
      set(${result} "${tree}" PARENT_SCOPE)
      return()
    endif()
    string(JSON kind ERROR_VARIABLE missing TYPE "${presets}" configurePresets ${c} inherits)
    set(parents "")
    if(kind STREQUAL "STRING")
      string(JSON parents GET "${presets}" configurePresets ${c} inherits)
    elseif(kind STREQUAL "ARRAY")
      string(JSON count LENGTH "${presets}" configurePresets ${c} inherits)
      math(EXPR count "${count} - 1")
      foreach(i RANGE ${count})
        string(JSON parent GET "${presets}" configurePresets ${c} inherits ${i})
        list(APPEND parents ${parent})
      endforeach()
    endif()
    foreach(parent IN LISTS parents)
      binary_dir(${parent} tree)
      if(tree)
        set(${result} "${tree}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()
foreach(w RANGE ${workflows})
  string(JSON workflow GET "${presets}" workflowPresets ${w} name)
  string(JSON steps GET "${presets}" workflowPresets ${w} steps)
  string(JSON last LENGTH "${steps}")
  math(EXPR last "${last} - 1")
  string(JSON type GET "${steps}" ${last} type)
  # The web workflow's build makes its release file, the page, without a package step.
  if(NOT type STREQUAL "package" AND NOT workflow STREQUAL "web")
    continue()
  endif()
  string(JSON configure GET "${steps}" 0 name)
  binary_dir(${configure} tree)
  string(REPLACE "\${sourceDir}" "${root}" tree "${tree}")
  string(REPLACE "\${presetName}" "${configure}" tree "${tree}")

  message(STATUS "dist: workflow ${workflow}")
  file(GLOB old ${tree}/*.deb ${tree}/*.tar.gz ${tree}/*.zip ${tree}/*-setup.exe ${tree}/*-web.html)
  if(old)
    file(REMOVE ${old})
  endif()
  # CPack writes the members of a Debian package with the modes that the umask leaves.
  execute_process(COMMAND sh -c "umask 022 && exec \"$0\" \"$@\"" ${CMAKE_COMMAND} --workflow --preset ${workflow} --fresh
    WORKING_DIRECTORY ${root} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB made ${tree}/*.deb ${tree}/*.tar.gz ${tree}/*.zip ${tree}/*-setup.exe ${tree}/*-web.html)
  if(NOT made)
    message(FATAL_ERROR "dist: workflow ${workflow} made no release file in ${tree}")
  endif()
  file(COPY ${made} DESTINATION ${dist})
endforeach()

# The source archive: the committed files under one folder, in name order, owned by
# root, with the modes 644 and 755 and the release time, whoever checked them out.
if(changed)
  message(STATUS "dist: the tree differs from its commit, so no source archive")
elseif(EXISTS ${root}/.git)
  message(STATUS "dist: source archive")
  set(top tabulka-${version})
  set(staging ${root}/build/dist-source)
  file(REMOVE_RECURSE ${staging})
  file(MAKE_DIRECTORY ${staging})
  execute_process(COMMAND git -C ${root} archive --format=tar --prefix=${top}/ HEAD
    COMMAND tar -x -C ${staging} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
      --mode=u+rw,go=rX --mtime=@${SOURCE_DATE_EPOCH} -C ${staging} -cf - ${top}
    COMMAND gzip -9n OUTPUT_FILE ${dist}/${top}.tar.gz COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${staging})
else()
  message(STATUS "dist: no git history here, so no source archive")
endif()

# The RPM packages, built by rpmbuild from the source archive and packaging/tabulka.spec.
# The source package stores the recipe as expanded, with rpmbuild's folders in it. So
# that every build stores the same folders, whatever its checkout, and meets no other
# build, rpmbuild runs in a mount namespace of its own, where /tmp is this tree's
# build/rpmbuild and the folders are under /tmp/tabulka-rpmbuild, as Fedora's builders
# give every build one fixed folder of its own. A user who is not root is root in a user
# namespace of the build's own for that. Its BuildRequires are names that Fedora's and
# openSUSE's packages provide, not in this machine's rpm database. Without a debuginfo
# package the program is stripped whole here, as Fedora's debuginfo split strips it. The
# suite of %check runs when the set is checked, against the package's program and in a
# rebuild of the source package, as it does for the Debian packages: not here, where a
# builder's preloaded clock or other tools would stand between it and the program.
if(EXISTS ${dist}/tabulka-${version}.tar.gz)
  message(STATUS "dist: RPM packages")
  set(rpmtmp ${root}/build/rpmbuild)
  set(topdir ${rpmtmp}/tabulka-rpmbuild)
  file(REMOVE_RECURSE ${rpmtmp})
  # The source package stores the modes of the recipe and the archive, which must not
  # follow the umask.
  file(COPY ${dist}/tabulka-${version}.tar.gz DESTINATION ${topdir}/SOURCES
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(COPY ${root}/packaging/tabulka.spec DESTINATION ${topdir}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT uid STREQUAL "0")
    set(asroot --map-root-user)
  endif()
  execute_process(COMMAND unshare ${asroot} --mount sh -c "mount -n --bind \"$0\" /tmp && exec \"$@\"" ${rpmtmp}
      rpmbuild -ba --nodeps --nocheck --quiet
      --define "_topdir /tmp/tabulka-rpmbuild" --define "_buildhost tabulka" --define "_build_id_links none"
      --define "_docdir_fmt %%{NAME}"
      --define "use_source_date_epoch_as_buildtime 1" --define "clamp_mtime_to_source_date_epoch 1"
      --define "__brp_strip find %{buildroot} -type f -perm -u+x -exec strip --strip-all {} +"
      /tmp/tabulka-rpmbuild/tabulka.spec
    OUTPUT_FILE ${root}/build/rpmbuild.log ERROR_FILE ${root}/build/rpmbuild.log RESULT_VARIABLE built)
  file(GLOB made ${topdir}/RPMS/*/*.rpm ${topdir}/SRPMS/*.rpm)
  if(built EQUAL 0)
    file(COPY ${made} DESTINATION ${dist})
  endif()
  file(REMOVE_RECURSE ${rpmtmp})
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "dist: rpmbuild failed; build/rpmbuild.log says why. It runs in a mount namespace "
      "of its own (unshare ${asroot} --mount), which a system that refuses user namespaces does not give.")
  endif()
endif()

file(GLOB files RELATIVE ${dist} ${dist}/*)
list(SORT files)
set(sums "")
foreach(name IN LISTS files)
  file(SHA256 ${dist}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${dist}/SHA256SUMS "${sums}")
message(STATUS "dist: build/dist holds\n${sums}")
