// Every field the scripted driver can write on a live body, collider, joint, sprite, sound source
// or camera reaches the physics, the renderer or the audio at once, or the write is refused.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/physics/DistanceJoint.h"
#include "host/render/DrawList.h"
#include "host/render/SdlRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "tests/support/HostFixture.h"
#include "tests/support/script_fixture.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

// A weight hanging from a fixed hook by a hinge, another by a rope, a loose box and a triangle
// on the ground, all under a camera of size 5 on a 200×200 screen (20 pixels a unit). The hinged
// weight carries a picture (white on its left half, black on its right) and a sound source.
struct LiveScene {
  World world{1};
  NullAudio audio;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder. Scenes within one process share the name, one after another.
  fs::path folder;
  // Raw pointers to objects in `world`. The scripts reach the same objects by the names given in
  // the constructor, such as Weight or RopeWeight, so renaming one there breaks the rows that
  // write to it.
  Object *hook, *weight, *ropeHook, *ropeWeight, *loose, *tri;

  LiveScene() {
    world.setAudio(&audio);
    // The same 200×200 has to be used for the surface in pixel(), because worldToScreen works from
    // the world's screen size. A camera of size 5 shows 10 units of height, so a pixel is 10 / 200
    // = 0.05 units.
    world.screenWidth = world.screenHeight = 200;
    folder = fs::temp_directory_path() / ("stickbox_live_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder is loaded.
    std::ofstream(folder / "halves.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" "
           "viewBox=\"0 0 20 20\">"
           "<rect width=\"10\" height=\"20\" fill=\"#ffffff\"/>"
           "<rect x=\"10\" width=\"10\" height=\"20\" fill=\"#000000\"/></svg>";
    EXPECT_EQ(world.assets().loadSvgFolder(folder.string()), 1);
    host::AudioClip beep;  // one second
    beep.name = "beep";
    beep.sampleRate = 100;
    // 100 samples at 100 a second last one second. The audio_loop row runs 120 frames, longer than
    // the clip, so a source still playing at the end must have looped.
    beep.samples.assign(100, 1000);
    world.assets().addClip(std::move(beep));
    world.assets().addMaterial({"red", {1, 0, 0, 1}});

    Object* cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    // Blue differs from the white and black of the picture and from the red material, so a pixel
    // that misses the weight fails the colour checks.
    cam->add<Camera>()->background = {0, 0, 1, 1};
    game_test::ground(world, -4);

    hook = game_test::box(world, "Hook", {0, 3}, {0.5f, 0.5f}, BodyType::fixed);
    // The weight starts one unit below the hook. With the hinge's near anchor at the weight's
    // centre, the far anchor comes out at (0, -1) in the hook's space, which
    // hinge_autoConfigureConnectedAnchor relies on.
    weight = game_test::box(world, "Weight", {0, 2}, {1, 1});
    weight->add<HingeJoint>()->connectedBody = hook->get<Rigidbody>();
    auto* sr = weight->add<SpriteRenderer>();
    sr->sprite = world.assets().sprite("halves");
    // The picture spans one unit to each side of the weight's centre, so samples 0.5 to the left
    // and right fall in the middle of the white and black halves.
    sr->size = {2, 2};
    weight->add<AudioSource>()->clip = world.assets().clip("beep");

    ropeHook = game_test::box(world, "RopeHook", {3, 3}, {0.5f, 0.5f}, BodyType::fixed);
    ropeWeight = game_test::box(world, "RopeWeight", {3, 2}, {1, 1});
    // Hook and weight are one unit apart, at y 3 and y 2. That is the length
    // distance_autoConfigureDistance expects to be measured again after a length of 2 was written.
    ropeWeight->add<DistanceJoint>()->connectedBody = ropeHook->get<Rigidbody>();

    loose = game_test::box(world, "Loose", {-3, -3.5f}, {1, 1});
    tri = game_test::box(world, "Tri", {-1.5f, -3.5f}, {1, 1});
    auto* poly = tri->get<Collider>();
    poly->shape = ShapeKind::polygon;
    // Point 2 is the tip, at (0, 0.5). The collider_points row raises this one, so the order of
    // the points matters to it.
    poly->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
    // Steps the world once, so that the scripts write to bodies, fixtures and joints already in
    // use and not to components still waiting to be built.
    game_test::run(world, 1);
  }
  ~LiveScene() { fs::remove_all(folder); }

  // The rows judge Box2D's own objects through these helpers, not the component's fields, so a
  // write that stops at the component fails. The object is looked up on each call, so a row gets
  // the current one even if the write replaced it.
  b2Body* body(Object* o) { return o->get<Rigidbody>()->body(); }
  // Needs a collider with at least one fixture. The collider_enabled row expects none and asks the
  // body's own list instead.
  b2Fixture* fixture(Object* o) { return o->get<Collider>()->fixtures().at(0); }
  // Body A is the object that carries the joint and body B the connected one, so `anchor` is read
  // from local anchor A and `connectedAnchor` from local anchor B. The weight must still have its
  // hinge: hinge_breakForce looks for the component instead of calling this.
  b2RevoluteJoint* hinge() {
    return static_cast<b2RevoluteJoint*>(weight->get<HingeJoint>()->b2());
  }
  b2DistanceJoint* rope() {
    return static_cast<b2DistanceJoint*>(ropeWeight->get<DistanceJoint>()->b2());
  }
  AudioSource& source() { return *weight->get<AudioSource>(); }
  // Builds a fresh draw list and finds the weight's entry, or returns null when the weight is not
  // drawn, which is what the picture and enabled rows expect. The list is static so that the
  // returned pointer outlives the call; the next call replaces it.
  const DrawItem* drawn() {
    static std::vector<DrawItem> items;
    items = buildDrawList(world);
    for (auto& i : items)
      if (i.sprite == weight->get<SpriteRenderer>()) return &i;
    return nullptr;
  }
  // The colour the renderer puts at a world point, drawn offscreen.
  SDL_Color pixel(Vec2 at) {
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which lets
    // the colour be read byte by byte below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
    {
      // The inner block ends the SdlRenderer's life before the SDL renderer it draws with is
      // destroyed.
      SdlRenderer renderer(sdl);
      renderer.render(world);
      // SDL may hold draw commands back in a batch; the flush carries them out, so that the
      // surface holds the picture before it is read.
      SDL_RenderFlush(sdl);
    }
    SDL_DestroyRenderer(sdl);
    // With the weight at (0, 2), the point half a unit to its left is (-0.5, 2). That is 10 pixels
    // left of the middle and 60 below the top, so about (90, 60).
    Vec2 p = world.mainCamera()->worldToScreen(at);
    // Rows are stepped by the surface's pitch and not by 200 * 4, because SDL may pad them. The
    // point must lie on the screen, as nothing checks it here.
    auto* px = static_cast<uint8_t*>(s->pixels) + int(p.y) * s->pitch + int(p.x) * 4;
    // The colour is copied out before the surface, which owns the pixels, is freed.
    SDL_Color c{px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(s);
    return c;
  }
  // Read at the moment of the check, because the weight may have moved since the scene was built.
  Vec2 weightAt() { return weight->position().xy(); }
};

// One test case: the script runs on a scene of its own, then `holds` looks at the outcome. A row
// also serves the coverage test, which matches its component and field against what the live
// components list.
struct LiveRow {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* component;  ///< its fields this row covers
  // Has to equal the name the component gives the field. For a vector or colour it is the whole
  // field, `size`, even where the script writes one part, `size.x`.
  const char* field;
  const char* script;
  // Run after the script has succeeded, on the same scene, so it may read the state directly and
  // even render it.
  std::function<bool(LiveScene&)> holds;
};

// The tolerance is absolute and includes its ends. A NaN on either side makes the comparison
// false, so the check fails.
bool near(float a, float b, float tolerance = 1e-3f) { return std::fabs(a - b) <= tolerance; }
// Scripts give angles and turning speeds in degrees, Box2D keeps radians: 90 becomes about 1.571.
constexpr float kRad = kDegToRad;

// Rows compare with == where the number should arrive unchanged and with near() where it is
// converted or computed. Scripts contain a `frames` line where the effect needs time, such as a
// joint breaking or a spring steering its motor; the others are judged on what the write itself
// did. Where one field matters only together with another, the script sets both.
const LiveRow kRows[] = {
    {"rigidbody_bodyType", "rigidbody", "bodyType",
     "set Weight.rigidbody.bodyType 1\nset Weight.hinge.connectedBody none\nframes 30",
     [](LiveScene& s) {
       // The body is made kinematic before its hinge is let go, so at no point is it free to fall.
       // In 30 frames, half a second, a dynamic body would drop about 1.2 units; this one must
       // still be at y 2.
       return s.body(s.weight)->GetType() == b2_kinematicBody && near(s.weightAt().y, 2);
     }},
    {"rigidbody_mass", "rigidbody", "mass", "set Loose.rigidbody.mass 5",
     [](LiveScene& s) { return near(s.body(s.loose)->GetMass(), 5); }},
    {"rigidbody_gravityScale", "rigidbody", "gravityScale", "set Loose.rigidbody.gravityScale -1",
     [](LiveScene& s) { return s.body(s.loose)->GetGravityScale() == -1; }},
    {"rigidbody_linearDamping", "rigidbody", "linearDamping", "set Loose.rigidbody.linearDamping 2",
     [](LiveScene& s) { return s.body(s.loose)->GetLinearDamping() == 2; }},
    {"rigidbody_angularDamping", "rigidbody", "angularDamping",
     "set Loose.rigidbody.angularDamping 3",
     [](LiveScene& s) { return s.body(s.loose)->GetAngularDamping() == 3; }},
    {"rigidbody_freezeRotation", "rigidbody", "freezeRotation",
     "set Loose.rigidbody.freezeRotation true",
     [](LiveScene& s) { return s.body(s.loose)->IsFixedRotation(); }},
    {"rigidbody_bullet", "rigidbody", "bullet", "set Loose.rigidbody.bullet true",
     [](LiveScene& s) { return s.body(s.loose)->IsBullet(); }},
    {"rigidbody_velocity", "rigidbody", "velocity", "set Loose.rigidbody.velocity.x 3",
     [](LiveScene& s) { return s.body(s.loose)->GetLinearVelocity().x == 3; }},
    {"rigidbody_angularVelocity", "rigidbody", "angularVelocity",
     "set Loose.rigidbody.angularVelocity 90",
     [](LiveScene& s) { return near(s.body(s.loose)->GetAngularVelocity(), 90 * kRad); }},

    {"collider_shape", "collider", "shape", "set Loose.collider.shape 1",
     [](LiveScene& s) { return s.fixture(s.loose)->GetType() == b2Shape::e_circle; }},
    {"collider_size", "collider", "size", "set Loose.collider.size.x 3",
     [](LiveScene& s) {
       // A box 3 wide has its corners at x -1.5 and 1.5. The absolute value makes it unimportant
       // which corner Box2D stores first.
       auto* p = static_cast<b2PolygonShape*>(s.fixture(s.loose)->GetShape());
       return near(std::fabs(p->m_vertices[0].x), 1.5f);
     }},
    {"collider_radius", "collider", "radius",
     "set Loose.collider.shape 1\nset Loose.collider.radius 0.8",
     [](LiveScene& s) { return near(s.fixture(s.loose)->GetShape()->m_radius, 0.8f); }},
    {"collider_offset", "collider", "offset", "set Loose.collider.offset.x 0.5",
     [](LiveScene& s) {
       // The centroid of a box lies at its middle, so it shows the offset directly.
       auto* p = static_cast<b2PolygonShape*>(s.fixture(s.loose)->GetShape());
       return near(p->m_centroid.x, 0.5f);
     }},
    {"collider_points", "collider", "points", "set Tri.collider.points.2.y 2",
     [](LiveScene& s) {
       auto* p = static_cast<b2PolygonShape*>(s.fixture(s.tri)->GetShape());
       float top = -1;
       // Box2D may store the corners in another order than they were given, so the highest is
       // searched for instead of reading index 2. The start value of -1 lies below every corner of
       // this triangle.
       for (int i = 0; i < p->m_count; ++i) top = std::max(top, p->m_vertices[i].y);
       return near(top, 2);
     }},
    {"collider_isTrigger", "collider", "isTrigger", "set Loose.collider.isTrigger true",
     [](LiveScene& s) { return s.fixture(s.loose)->IsSensor(); }},
    {"collider_friction", "collider", "friction", "set Loose.collider.friction 0.9",
     [](LiveScene& s) { return near(s.fixture(s.loose)->GetFriction(), 0.9f); }},
    {"collider_bounciness", "collider", "bounciness", "set Loose.collider.bounciness 0.5",
     [](LiveScene& s) { return near(s.fixture(s.loose)->GetRestitution(), 0.5f); }},
    {"collider_density", "collider", "density", "set Loose.collider.density 3",
     [](LiveScene& s) {
       // Density only spreads the body's mass; the mass stays what the body says.
       return near(s.fixture(s.loose)->GetDensity(), 3) && near(s.body(s.loose)->GetMass(), 1);
     }},
    {"collider_onlyTouchesStatic", "collider", "onlyTouchesStatic",
     "set Loose.collider.onlyTouchesStatic true",
     // It touches the fixed hook's kind only: the filter no longer lets it meet a moving box.
     [](LiveScene& s) {
       // Box2D lets two fixtures meet when each one's mask accepts the other's category, unless
       // they share a non-zero group. One side refusing is therefore enough, and the triangle's
       // filter need not change.
       return (s.fixture(s.loose)->GetFilterData().maskBits &
               s.fixture(s.tri)->GetFilterData().categoryBits) == 0;
     }},
    {"collider_enabled", "collider", "enabled", "set Loose.collider.enabled false",
     [](LiveScene& s) { return s.body(s.loose)->GetFixtureList() == nullptr; }},

    {"hinge_connectedBody", "hinge", "connectedBody", "set Weight.hinge.connectedBody \"Loose\"",
     [](LiveScene& s) { return s.hinge()->GetBodyB() == s.body(s.loose); }},
    {"hinge_anchor", "hinge", "anchor", "set Weight.hinge.anchor.y 0.5",
     [](LiveScene& s) { return near(s.hinge()->GetLocalAnchorA().y, 0.5f); }},
    {"hinge_connectedAnchor", "hinge", "connectedAnchor",
     "set Weight.hinge.autoConfigureConnectedAnchor false\nset Weight.hinge.connectedAnchor.x 0.3",
     [](LiveScene& s) { return near(s.hinge()->GetLocalAnchorB().x, 0.3f); }},
    {"hinge_autoConfigureConnectedAnchor", "hinge", "autoConfigureConnectedAnchor",
     "set Weight.hinge.autoConfigureConnectedAnchor false\nset Weight.hinge.anchor.y 0.5",
     // The far end stays where it was: the weight is pulled up to it.
     [](LiveScene& s) { return near(s.hinge()->GetLocalAnchorB().y, -1, 0.01f); }},
    {"hinge_enableCollision", "hinge", "enableCollision", "set Weight.hinge.enableCollision true",
     [](LiveScene& s) { return s.hinge()->GetCollideConnected(); }},
    {"hinge_breakForce", "hinge", "breakForce", "set Weight.hinge.breakForce 5\nframes 5",
     [](LiveScene& s) { return s.weight->get<HingeJoint>() == nullptr; }},  // broken, and gone
    {"hinge_motor", "hinge", "motor", "set Weight.hinge.motor true",
     [](LiveScene& s) { return s.hinge()->IsMotorEnabled(); }},
    {"hinge_motorSpeed", "hinge", "motorSpeed", "set Weight.hinge.motorSpeed 45",
     [](LiveScene& s) { return near(s.hinge()->GetMotorSpeed(), 45 * kRad); }},
    {"hinge_maxMotorTorque", "hinge", "maxMotorTorque", "set Weight.hinge.maxMotorTorque 7",
     [](LiveScene& s) { return s.hinge()->GetMaxMotorTorque() == 7; }},
    {"hinge_useLimits", "hinge", "useLimits", "set Weight.hinge.useLimits true",
     [](LiveScene& s) { return s.hinge()->IsLimitEnabled(); }},
    {"hinge_lowerAngle", "hinge", "lowerAngle", "set Weight.hinge.lowerAngle -10",
     [](LiveScene& s) { return near(s.hinge()->GetLowerLimit(), -10 * kRad); }},
    {"hinge_upperAngle", "hinge", "upperAngle", "set Weight.hinge.upperAngle 20",
     [](LiveScene& s) { return near(s.hinge()->GetUpperLimit(), 20 * kRad); }},
    {"hinge_springGain", "hinge", "springGain",
     "set Weight.hinge.motor true\nset Weight.hinge.springMaxSpeed 1000\n"
     "set Weight.hinge.springGain 2\nset Weight.rotation 30\nframes 1",
     [](LiveScene& s) {
       // The spring steers the motor against the angle: at 30 degrees a gain of 2 asks for -60
       // degrees a second, about -1.05 radians, well under the cap of 1000. The angle must exceed
       // one degree, or a hinge still at 0 with a motor at 0 would pass. The wider tolerance
       // leaves room for the angle changing within the frame.
       float angle = s.hinge()->GetJointAngle() * kRadToDeg;
       return std::fabs(angle) > 1 && near(s.hinge()->GetMotorSpeed(), -2 * angle * kRad, 0.05f);
     }},
    {"hinge_springRest", "hinge", "springRest",
     "set Weight.hinge.motor true\nset Weight.hinge.motorSpeed 10\n"
     "set Weight.hinge.springMaxSpeed 1000\nset Weight.hinge.springRest 90\n"
     "set Weight.hinge.springGain 2\nset Weight.rotation 30\nframes 1",
     [](LiveScene& s) { return s.hinge()->GetMotorSpeed() == 0; }},
    {"hinge_springMaxSpeed", "hinge", "springMaxSpeed",
     "set Weight.hinge.motor true\nset Weight.hinge.springGain 2\n"
     "set Weight.hinge.springMaxSpeed 5\nset Weight.rotation 30\nframes 1",
     [](LiveScene& s) { return near(std::fabs(s.hinge()->GetMotorSpeed()), 5 * kRad); }},

    {"distance_connectedBody", "distance", "connectedBody",
     "set RopeWeight.distance.connectedBody \"Loose\"",
     [](LiveScene& s) { return s.rope()->GetBodyB() == s.body(s.loose); }},
    {"distance_anchor", "distance", "anchor", "set RopeWeight.distance.anchor.x 0.25",
     [](LiveScene& s) { return near(s.rope()->GetLocalAnchorA().x, 0.25f); }},
    {"distance_connectedAnchor", "distance", "connectedAnchor",
     "set RopeWeight.distance.connectedAnchor.x 0.2",
     [](LiveScene& s) { return near(s.rope()->GetLocalAnchorB().x, 0.2f); }},
    {"distance_autoConfigureConnectedAnchor", "distance", "autoConfigureConnectedAnchor",
     "set RopeWeight.distance.autoConfigureConnectedAnchor true",
     // The far end moves to where this end is now, below the hook.
     [](LiveScene& s) { return s.rope()->GetLocalAnchorB().y < -0.5f; }},
    {"distance_enableCollision", "distance", "enableCollision",
     "set RopeWeight.distance.enableCollision false",
     [](LiveScene& s) { return !s.rope()->GetCollideConnected(); }},
    {"distance_breakForce", "distance", "breakForce",
     "set RopeWeight.distance.breakForce 5\nframes 5",
     [](LiveScene& s) { return s.ropeWeight->get<DistanceJoint>() == nullptr; }},
    {"distance_autoConfigureDistance", "distance", "autoConfigureDistance",
     "set RopeWeight.distance.autoConfigureDistance false\nset RopeWeight.distance.distance 2\n"
     "set RopeWeight.distance.autoConfigureDistance true",
     [](LiveScene& s) { return near(s.rope()->GetMaxLength(), 1, 0.01f); }},
    {"distance_distance", "distance", "distance", "set RopeWeight.distance.distance 2.5",
     [](LiveScene& s) {
       // Box2D does not let a minimum length go below its linear slop, so a rope that may go slack
       // has that tiny minimum and not 0. When maxDistanceOnly is off, the next row expects
       // minimum and maximum to be equal, which makes it a rod.
       return s.rope()->GetMaxLength() == 2.5f && s.rope()->GetMinLength() <= b2_linearSlop;
     }},
    {"distance_maxDistanceOnly", "distance", "maxDistanceOnly",
     "set RopeWeight.distance.maxDistanceOnly false",
     [](LiveScene& s) { return s.rope()->GetMinLength() == s.rope()->GetMaxLength(); }},

    {"sprite_picture", "sprite", "picture", "set Weight.sprite.picture none",
     [](LiveScene& s) { return s.drawn() == nullptr; }},
    {"sprite_color", "sprite", "color", "set Weight.sprite.color.g 0\nset Weight.sprite.color.b 0",
     [](LiveScene& s) {
       // Sampled on the white half, because a tint multiplies the picture's colour: white times
       // (1, 0, 0) gives red, while black would stay black whatever the tint.
       SDL_Color c = s.pixel(s.weightAt() - Vec2{0.5f, 0});
       return c.r > 200 && c.g < 50 && c.b < 50;
     }},
    {"sprite_enabled", "sprite", "enabled", "set Weight.sprite.enabled false",
     [](LiveScene& s) { return s.drawn() == nullptr; }},
    {"sprite_sortingLayer", "sprite", "sortingLayer", "set Weight.sprite.sortingLayer \"ui\"",
     [](LiveScene& s) { return s.drawn()->layer == s.world.sortingLayerIndex("ui"); }},
    {"sprite_sortingOrder", "sprite", "sortingOrder", "set Weight.sprite.sortingOrder 7",
     [](LiveScene& s) { return s.drawn()->order == 7; }},
    {"sprite_flipX", "sprite", "flipX", "set Weight.sprite.flipX true",
     [](LiveScene& s) {
       // The black half is on the left now.
       return s.pixel(s.weightAt() - Vec2{0.5f, 0}).r < 50 &&
              s.pixel(s.weightAt() + Vec2{0.5f, 0}).r > 200;
     }},
    {"sprite_material", "sprite", "material", "set Weight.sprite.material \"red\"",
     [](LiveScene& s) {
       // Untouched white fails on green, and the black half or the blue background fails on red,
       // so the check passes only when the material coloured the white half.
       SDL_Color c = s.pixel(s.weightAt() - Vec2{0.5f, 0});
       return c.r > 200 && c.g < 50;
     }},
    {"sprite_size", "sprite", "size", "set Weight.sprite.size.x 4",
     [](LiveScene& s) {
       // Four units wide: white still shows 1.5 units left of the centre.
       return s.pixel(s.weightAt() - Vec2{1.5f, 0}).r > 200;
     }},

    {"audio_clip", "audio", "clip", "set Weight.audio.playing true\nset Weight.audio.clip none",
     [](LiveScene& s) { return !s.source().isPlaying() && !s.audio.isPlaying(0, nullptr); }},
    {"audio_volume", "audio", "volume",
     "set Weight.audio.playing true\nset Weight.audio.volume 0.25",
     [](LiveScene& s) { return s.audio.volumeOf(0) == 0.25f; }},
    {"audio_loop", "audio", "loop",
     "set Weight.audio.playing true\nset Weight.audio.loop true\n"
     "frames 120",
     [](LiveScene& s) { return s.source().isPlaying(); }},
    {"audio_playing", "audio", "playing", "set Weight.audio.playing true",
     [](LiveScene& s) { return s.source().isPlaying() && s.audio.playCount() == 1; }},

    {"camera_size", "camera", "size", "set camera.size 2.5",
     [](LiveScene& s) {
       // 40 pixels a unit: the picture's white half now reaches 1.5 units left of the centre
       // on the screen at the old scale, and the background shows beyond it.
       return near(s.world.mainCamera()->unitsPerPixel(), 0.025f);
     }},
    {"camera_minAspect", "camera", "minAspect", "set camera.minAspect 2",
     // The square screen is narrower than 2: the camera shows twice the height.
     [](LiveScene& s) { return near(s.world.mainCamera()->unitsPerPixel(), 0.1f); }},
    {"camera_background", "camera", "background",
     "set camera.background.b 0\nset camera.background.g 1",
     [](LiveScene& s) {
       // The point is half a unit in from the top left corner, about pixel (10, 10), where the
       // scene has no object. The script turns the background from blue to green.
       SDL_Color c = s.pixel({-4.5f, 4.5f});
       return c.g > 200 && c.b < 50;
     }},
};

// GoogleTest finds this by its argument's type and prints the row's name in messages in place of
// the raw bytes of the struct.
void PrintTo(const LiveRow& r, std::ostream* os) { *os << r.name; }

class LiveField : public ::testing::TestWithParam<LiveRow> {};

// A refused or failing script stops the test before `holds` runs, and its error text goes into the
// message. Each row builds its own scene, so no write carries over to another row.
TEST_P(LiveField, TakesEffectAtOnce) {
  LiveScene s;
  auto r = game_test::runScript(s.world, GetParam().script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(GetParam().holds(s));
}

INSTANTIATE_TEST_SUITE_P(Fields, LiveField, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The names a component lists, in order.
class NameLister : public FieldsAdapter {
 public:
  // A set is enough because the coverage test asks only whether a name has a row; a name reported
  // twice counts once.
  std::set<std::string> names;
  // There is one overload for each type a field can have. They all record the name and leave the
  // value alone, so listing a component does not write to it.
  bool field(const char* n, bool&) override { return add(n); }
  bool field(const char* n, int&, const Range&) override { return add(n); }
  bool field(const char* n, float&, const Range&) override { return add(n); }
  bool field(const char* n, std::string&) override { return add(n); }
  bool field(const char* n, Vec2&, const Range&) override { return add(n); }
  bool field(const char* n, Vec3&, const Range&) override { return add(n); }
  bool field(const char* n, Color&, const Range&) override { return add(n); }
  bool field(const char* n, HandleField&) override { return add(n); }
  bool field(const char* n, const Sprite*&) override { return add(n); }
  bool field(const char* n, const AudioClip*&) override { return add(n); }
  bool field(const char* n, const Material*&) override { return add(n); }
  bool list(const char* n, ListField&) override { return add(n); }

 private:
  bool add(const char* n) {
    names.insert(n);
    return false;
  }
};

// Walks the fields of live components and demands a row for each, so a field added to one of them
// without a row in kRows fails here. It does not look the other way, for rows whose field no
// component lists.
TEST(LiveFields, EveryFieldOfTheseComponentsHasARow) {
  LiveScene s;
  // One component of each kind the table covers. A new kind has to be added to this list as well,
  // or its fields go unchecked.
  for (Component* c : std::vector<Component*>{
           s.weight->get<Rigidbody>(), s.weight->get<Collider>(), s.weight->get<HingeJoint>(),
           s.ropeWeight->get<DistanceJoint>(), s.weight->get<SpriteRenderer>(),
           s.weight->get<AudioSource>(), s.world.mainCamera()}) {
    NameLister lister;
    c->fields(lister);
    for (const std::string& name : lister.names) {
      bool covered = false;
      // Component and field must match in the same row, since names such as `size` and `enabled`
      // occur in several components. The std::string makes the type names compare by their text
      // and not by address.
      for (const LiveRow& row : kRows)
        covered = covered || (c->typeName() == std::string(row.component) && name == row.field);
      EXPECT_TRUE(covered) << c->typeName() << "." << name << " has no row";
    }
  }
}

// Puts the hinge in a state where its motor speed comes from the spring and not from the
// motorSpeed field. A dump that wrote values back while reading them would disturb that speed, the
// body's velocity or the sound source.
TEST(LiveFields, ReadingAndDumpingChangeNothing) {
  LiveScene s;
  s.weight->get<HingeJoint>()->setSpring(2, 0, 1000);
  s.weight->get<HingeJoint>()->setUseMotor(true);
  s.weight->setRotation(30);
  // The spring needs a frame to steer the motor from the new angle; with gain 2 and rest 0, some
  // 30 degrees ask for about -60 degrees a second.
  game_test::run(s.world, 1);
  float steered = s.hinge()->GetMotorSpeed();
  b2Vec2 v = s.body(s.weight)->GetLinearVelocity();
  // Covers the three widths of dump: the whole world, one object and one component. No frames are
  // run, so the values below can be compared exactly.
  auto r = game_test::runScript(s.world, "dump\ndump Weight\ndump Weight.hinge\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.hinge()->GetMotorSpeed(), steered);
  EXPECT_EQ(s.body(s.weight)->GetLinearVelocity(), v);
  // Reading the `playing` field must not start the clip.
  EXPECT_EQ(s.audio.playCount(), 0);
}

struct RefusedRow {
  const char* name;
  const char* line;
  // A fragment of the expected message, long enough to show which rule refused the value.
  const char* says;
};

// Most rows break a fixed range. Others give numbers the type cannot hold: 1e39 is above the
// largest float and 2147483648 is one above the largest int. The two angle rows depend on the
// other limit, so a bound of 10 or -10 is refused for crossing it. The last two name an object or
// component that cannot serve as a Rigidbody.
const RefusedRow kRefused[] = {
    {"mass_zero", "set Loose.rigidbody.mass 0", "'mass' takes numbers from 0.001"},
    {"mass_negative", "set Loose.rigidbody.mass -1", "'mass' takes numbers"},
    {"damping_negative", "set Loose.rigidbody.linearDamping -1", "'linearDamping' takes"},
    {"gravity_beyond_float", "set Loose.rigidbody.gravityScale 1e39", "fits a float"},
    {"body_type_unknown", "set Loose.rigidbody.bodyType 3", "from 0 to 2"},
    {"body_type_not_whole", "set Loose.rigidbody.bodyType 1.5", "whole number"},
    {"velocity_huge", "set Loose.rigidbody.velocity.x 1e30", "'velocity' takes numbers"},
    {"size_zero", "set Loose.collider.size.x 0", "'size' takes numbers from 0.001"},
    {"size_tiny", "set Loose.collider.size.y 1e-20", "'size' takes numbers from 0.001"},
    {"radius_zero", "set Loose.collider.radius 0", "'radius' takes"},
    {"friction_negative", "set Loose.collider.friction -1", "'friction' takes"},
    {"shape_unknown", "set Loose.collider.shape 9", "'shape' takes"},
    {"lower_above_upper", "set Weight.hinge.lowerAngle 10", "'lowerAngle' takes numbers from"},
    {"upper_below_lower", "set Weight.hinge.upperAngle -10", "'upperAngle' takes numbers from"},
    {"torque_negative", "set Weight.hinge.maxMotorTorque -1", "'maxMotorTorque' takes"},
    {"break_force_negative", "set Weight.hinge.breakForce -1", "'breakForce' takes"},
    {"rope_length_zero", "set RopeWeight.distance.distance 0", "'distance' takes"},
    {"volume_above_one", "set Weight.audio.volume 2", "'volume' takes numbers from 0 to 1"},
    {"colour_above_one", "set Weight.sprite.color.r 2", "'color' takes numbers from 0 to 1"},
    {"order_beyond_int", "set Weight.sprite.sortingOrder 2147483648", "fits an int"},
    {"camera_size_zero", "set camera.size 0", "'size' takes numbers from 0.01"},
    {"handle_to_a_collider", "set Weight.hinge.connectedBody \"Loose.collider\"",
     "holds a Rigidbody, not a collider"},
    {"handle_to_no_body", "set Weight.hinge.connectedBody \"Main Camera\"",
     "holds a Rigidbody; \"Main Camera\" has none"},
};

void PrintTo(const RefusedRow& r, std::ostream* os) { *os << r.name; }

class RefusedField : public ::testing::TestWithParam<RefusedRow> {};

// The leading `frames 1` proves two things: that lines before the bad one are carried out without
// complaint, and that the error counts lines correctly.
TEST_P(RefusedField, ExitsTwoAndLeavesThePhysicsAlone) {
  LiveScene s;
  float mass = s.body(s.loose)->GetMass();
  auto r = game_test::runScript(s.world, std::string("frames 1\n") + GetParam().line);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 2: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  // These checks run for every row, whichever field it aims at. They matter most for mass and the
  // hinge's connectedBody, where a half-applied write would show as a new mass, a missing joint or
  // a hinge tied to another body.
  EXPECT_EQ(s.body(s.loose)->GetMass(), mass);
  EXPECT_TRUE(s.weight->get<HingeJoint>()->isJoined());
  EXPECT_EQ(s.hinge()->GetBodyB(), s.body(s.hook));
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusedField, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
